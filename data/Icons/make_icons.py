#!/usr/bin/env python3
"""Draws the program's small icons as PNG files into this folder.

Run it again after changing a picture; the PNG files are kept in the
repository. Shapes are drawn 4x supersampled and averaged, so the edges are
smooth without any imaging library.
"""
import math
import os
import struct
import zlib

SS = 4  # supersampling per axis


def png(path, w, h, pixels):
    raw = b"".join(b"\0" + bytes(c for px in pixels[y * w:(y + 1) * w] for c in px) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * (w * SS) for _ in range(h * SS)]

    def fill(self, inside, color):
        for y in range(self.h * SS):
            fy = (y + 0.5) / SS
            for x in range(self.w * SS):
                if inside((x + 0.5) / SS, fy):
                    self.px[y][x] = color

    def circle(self, cx, cy, r, color):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color)

    def ring(self, cx, cy, r, width, color):
        self.fill(lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color)

    def rect(self, x0, y0, x1, y1, color):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, color)

    def line(self, x0, y0, x1, y1, width, color):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            px, py = x0 + t * dx, y0 + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2

        self.fill(inside, color)

    def polygon(self, points, color):
        def inside(x, y):
            result = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result

        self.fill(inside, color)

    def save(self, name):
        out = []
        for y in range(self.h):
            for x in range(self.w):
                acc = [0, 0, 0, 0]
                for sy in range(SS):
                    for sx in range(SS):
                        r, g, b, a = self.px[y * SS + sy][x * SS + sx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                a = acc[3]
                out.append((0, 0, 0, 0) if a == 0 else (acc[0] // a, acc[1] // a, acc[2] // a, a // (SS * SS)))
        png(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".png"), self.w, self.h, out)


GREEN = (40, 170, 60, 255)
DARK = (30, 40, 50, 255)
RED = (210, 40, 40, 255)
AMBER = (235, 170, 30, 255)
WHITE = (255, 255, 255, 255)
GREY = (140, 140, 140, 255)
BLUE = (40, 90, 200, 255)


def clock(name, face, hand_angle=None, cross=False, pause=False):
    c = Canvas(16, 16)
    c.circle(8, 8, 7.5, DARK)
    c.circle(8, 8, 6.3, face)
    if hand_angle is not None:
        a = math.radians(hand_angle - 90)
        c.line(8, 8, 8 + 5 * math.cos(a), 8 + 5 * math.sin(a), 1.6, WHITE)
        c.circle(8, 8, 1.2, WHITE)
    if cross:
        c.line(5, 5, 11, 11, 2, WHITE)
        c.line(11, 5, 5, 11, 2, WHITE)
    if pause:
        c.rect(5.2, 4.5, 7.2, 11.5, DARK)
        c.rect(8.8, 4.5, 10.8, 11.5, DARK)
    c.save(name)


clock("ICON_COUNTING", GREEN, hand_angle=90)
clock("ICON_NOCOUNTING", RED, cross=True)
clock("ICON_MENU", AMBER, pause=True)
for i in range(10):
    clock("ICON_COUNTING_%d" % i, GREEN, hand_angle=i * 36)

# Images of the controller's actions, by their fixed index.
c = Canvas(16, 16)  # 17: make report
c.rect(1, 1, 15, 15, DARK)
c.rect(2, 2, 14, 14, WHITE)
c.rect(3.5, 9, 5.5, 13, BLUE)
c.rect(7, 5, 9, 13, GREEN)
c.rect(10.5, 7, 12.5, 13, RED)
c.save("action_17")
c = Canvas(16, 16)  # 22: main window
c.rect(1, 2, 15, 14, DARK)
c.rect(2, 5, 14, 13, WHITE)
c.rect(3, 6, 7, 12, (200, 215, 240, 255))
c.save("action_22")
c = Canvas(16, 16)  # 29: finish the task successfully
c.line(3, 8.5, 6.5, 12, 2.4, GREEN)
c.line(6.5, 12, 13, 4, 2.4, GREEN)
c.save("action_29")
c = Canvas(16, 16)  # 30: public task
c.circle(5.5, 6, 2.3, BLUE)
c.circle(10.5, 6, 2.3, BLUE)
c.polygon([(1.5, 14), (5.5, 9), (9.5, 14)], BLUE)
c.polygon([(6.5, 14), (10.5, 9), (14.5, 14)], BLUE)
c.save("action_30")
c = Canvas(16, 16)  # 31: finish the task without success
c.line(4, 4, 12, 12, 2.4, RED)
c.line(12, 4, 4, 12, 2.4, RED)
c.save("action_31")
c = Canvas(16, 16)  # 32: add a task
c.rect(7, 2, 9, 14, GREEN)
c.rect(2, 7, 14, 9, GREEN)
c.save("action_32")
c = Canvas(16, 16)  # 33: delete or reset a task
c.rect(2, 7, 14, 9, RED)
c.save("action_33")
c = Canvas(16, 16)  # 34: active task
c.polygon([(4, 2.5), (13, 8), (4, 13.5)], GREEN)
c.save("action_34")
c = Canvas(16, 16)  # 35: normal (private) task
c.circle(8, 5.5, 2.6, GREY)
c.polygon([(3, 14), (8, 8.5), (13, 14)], GREY)
c.save("action_35")
c = Canvas(16, 16)  # 36: task not active
c.rect(4, 4, 12, 12, GREY)
c.save("action_36")
c = Canvas(16, 16)  # 9: configure (a gear)
for k in range(8):
    a = k * math.pi / 4
    c.line(8 + 4 * math.cos(a), 8 + 4 * math.sin(a), 8 + 7 * math.cos(a), 8 + 7 * math.sin(a), 2.6, DARK)
c.ring(8, 8, 3.6, 2.4, DARK)
c.save("action_9")
c = Canvas(16, 16)  # 6: delete
c.rect(3, 4, 13, 6, RED)
c.rect(6, 2.5, 10, 4, RED)
c.polygon([(4, 7), (12, 7), (11, 14.5), (5, 14.5)], RED)
c.rect(6.8, 8.5, 7.8, 13, WHITE)
c.rect(8.2, 8.5, 9.2, 13, WHITE)
c.save("action_6")
c = Canvas(16, 16)  # 42: add a new autogroup
c.rect(1, 3, 12, 13, DARK)
c.rect(2, 4, 11, 12, (200, 215, 240, 255))
c.circle(5, 8, 1.8, BLUE)
c.circle(8.5, 8, 1.8, GREEN)
c.rect(12, 8, 14, 16, GREEN)
c.rect(9, 11, 17, 13, GREEN)
c.save("action_42")
c = Canvas(16, 16)  # 43: configure autogroups
c.rect(1, 2, 15, 13, DARK)
c.rect(2, 3, 14, 12, (200, 215, 240, 255))
c.circle(5.5, 7.5, 2.2, BLUE)
c.circle(10.5, 7.5, 2.2, GREEN)
c.polygon([(9, 15.5), (9, 11), (13.5, 13.25)], DARK)
c.save("action_43")
c = Canvas(16, 16)  # 7: help (a question mark in a circle)
c.circle(8, 8, 7, BLUE)
c.ring(8, 6, 2.6, 1.6, WHITE)
c.rect(5, 6, 8, 9, BLUE)
c.rect(7.2, 8.2, 8.8, 10.5, WHITE)
c.circle(8, 12.3, 1, WHITE)
c.save("action_7")
c = Canvas(16, 16)  # 38: tutorial (an open book)
c.polygon([(1, 3), (7.5, 4.5), (7.5, 14), (1, 12.5)], BLUE)
c.polygon([(15, 3), (8.5, 4.5), (8.5, 14), (15, 12.5)], BLUE)
c.polygon([(2, 4.3), (6.8, 5.4), (6.8, 12.6), (2, 11.5)], WHITE)
c.polygon([(14, 4.3), (9.2, 5.4), (9.2, 12.6), (14, 11.5)], WHITE)
c.save("action_38")


def floppy(c):
    c.rect(1.5, 1.5, 14.5, 14.5, BLUE)
    c.rect(4, 1.5, 12, 6, WHITE)
    c.rect(9.5, 2.3, 11, 5.2, BLUE)
    c.rect(3.5, 9, 12.5, 14.5, WHITE)


c = Canvas(16, 16)  # 44: save
floppy(c)
c.save("action_44")
c = Canvas(16, 16)  # 45: save as (the disk with a pen)
floppy(c)
c.line(8, 14, 14.5, 7.5, 2.6, AMBER)
c.polygon([(6.5, 15.5), (7.2, 12.8), (9.2, 14.8)], DARK)
c.save("action_45")
c = Canvas(16, 16)  # 46: clear the project file (a crossed-out page)
c.rect(3, 1, 13, 15, DARK)
c.rect(4, 2, 12, 14, WHITE)
c.line(4.5, 4.5, 11.5, 11.5, 2.2, RED)
c.line(11.5, 4.5, 4.5, 11.5, 2.2, RED)
c.save("action_46")


# The main window's own actions.
PROJECT_FACE = (200, 215, 240, 255)


def project_box(c):
    c.rect(1, 3, 12, 13, DARK)
    c.rect(2, 4, 11, 12, PROJECT_FACE)
    c.rect(2, 4, 11, 6, BLUE)


def plus(c, cx, cy, color=GREEN):
    c.rect(cx - 1, cy - 4, cx + 1, cy + 4, color)
    c.rect(cx - 4, cy - 1, cx + 4, cy + 1, color)


c = Canvas(16, 16)
project_box(c)
plus(c, 11.5, 11.5)
c.save("main_AddProject")
c = Canvas(16, 16)
c.rect(1, 2, 12, 12, DARK)
c.rect(2, 5, 11, 11, WHITE)
plus(c, 11.5, 11.5)
c.save("main_AddApplication")
for name in ("Delete", "liDelete"):
    c = Canvas(16, 16)
    c.line(3.5, 3.5, 12.5, 12.5, 2.6, RED)
    c.line(12.5, 3.5, 3.5, 12.5, 2.6, RED)
    c.save("main_" + name)
for name in ("DisableEl", "liDisableEl"):
    c = Canvas(16, 16)
    c.ring(8, 8, 6.5, 2, GREY)
    c.line(3.8, 12.2, 12.2, 3.8, 2, GREY)
    c.save("main_" + name)
for name in ("SelectUn", "liActivate"):
    c = Canvas(16, 16)
    project_box(c)
    c.polygon([(8, 6.5), (15, 10.5), (8, 14.5)], GREEN)
    c.save("main_" + name)
for name in ("UnionComplete", "liUnionComplete"):
    c = Canvas(16, 16)
    project_box(c)
    c.line(6, 10.5, 9, 13.5, 2.2, GREEN)
    c.line(9, 13.5, 14.5, 6.5, 2.2, GREEN)
    c.save("main_" + name)
c = Canvas(16, 16)
c.rect(1.5, 2.5, 14.5, 13.5, GREY)
c.rect(2.5, 3.5, 13.5, 12.5, WHITE)
c.circle(8, 8, 2.2, GREY)
c.line(3, 13, 13, 3, 1.8, RED)
c.save("main_HideUnknown")
c = Canvas(16, 16)
c.line(2, 8, 11, 8, 2.6, BLUE)
c.polygon([(10, 3.5), (15, 8), (10, 12.5)], BLUE)
c.save("main_MoveTo")
c = Canvas(16, 16)
c.line(8, 14, 8, 5, 2.6, DARK)
c.polygon([(3.5, 7), (8, 1.5), (12.5, 7)], DARK)
c.save("main_LevelUp")

# The category tree's pictures: a category, and an application in it.
c = Canvas(16, 16)
c.rect(1, 3, 7, 5, AMBER)
c.rect(1, 4.5, 15, 13.5, AMBER)
c.rect(2, 6, 14, 12.5, (250, 215, 120, 255))
c.save("category")
c = Canvas(16, 16)
c.rect(1.5, 2.5, 14.5, 13.5, DARK)
c.rect(2.5, 5, 13.5, 12.5, WHITE)
c.rect(2.5, 3.2, 5, 4.3, GREEN)
c.save("application")

c = Canvas(18, 18)  # the indicator's "current project confirmed"
c.circle(9, 9, 8, GREEN)
c.line(5, 9.5, 8, 12.5, 2.2, WHITE)
c.line(8, 12.5, 13.5, 6, 2.2, WHITE)
c.save("confirmed")
c = Canvas(24, 24)  # the log viewer's task panel: a lit lamp
c.circle(12, 9.5, 7.5, DARK)
c.circle(12, 9.5, 6.5, (255, 220, 80, 255))
c.polygon([(8.5, 14), (15.5, 14), (14.5, 18), (9.5, 18)], (255, 220, 80, 255))
c.rect(9, 18, 15, 22, DARK)
c.rect(9.8, 19.2, 14.2, 20, GREY)
c.line(10.5, 8, 12, 12, 1, AMBER)
c.line(12, 12, 13.5, 8, 1, AMBER)
c.save("lamp")

# The project lists' pictures, by their fixed slot: kinds first, then the
# overlays, which leave the kind picture visible around them.
FOLDER_YELLOW = (230, 190, 70, 255)
c = Canvas(16, 16)  # 2: autogroup
c.rect(1, 3, 15, 14, DARK)
c.rect(2, 4, 14, 13, (200, 215, 240, 255))
c.circle(6, 8.5, 2.2, BLUE)
c.circle(10.5, 8.5, 2.2, GREEN)
c.save("prjlist_2")
c = Canvas(16, 16)  # 3: project
c.rect(1, 3, 15, 14, DARK)
c.rect(2, 4, 14, 13, (200, 215, 240, 255))
c.rect(2, 4, 14, 6, BLUE)
c.save("prjlist_3")
c = Canvas(16, 16)  # 4: folder
c.polygon([(1, 4), (6, 4), (7.5, 5.5), (15, 5.5), (15, 14), (1, 14)], DARK)
c.polygon([(2, 5), (5.6, 5), (7.1, 6.5), (14, 6.5), (14, 13), (2, 13)], FOLDER_YELLOW)
c.save("prjlist_4")
c = Canvas(16, 16)  # 5: simple application
c.rect(2, 2, 14, 14, DARK)
c.rect(3, 5, 13, 13, WHITE)
c.save("prjlist_5")
c = Canvas(16, 16)  # 6: workspace application
c.rect(2, 2, 14, 14, DARK)
c.rect(3, 5, 13, 13, WHITE)
c.rect(4.5, 7, 11.5, 8, GREY)
c.rect(4.5, 9.5, 11.5, 10.5, GREY)
c.save("prjlist_6")
c = Canvas(16, 16)  # 10: root
c.circle(8, 8, 7, DARK)
c.circle(8, 8, 5.8, (200, 215, 240, 255))
c.circle(8, 8, 2.5, BLUE)
c.save("prjlist_10")


def overlay(name, color, letter_lines):
    c = Canvas(16, 16)
    c.circle(12, 12, 4, WHITE)
    c.circle(12, 12, 3.2, color)
    for x0, y0, x1, y1 in letter_lines:
        c.line(x0, y0, x1, y1, 1.1, WHITE)
    c.save(name)


overlay("prjlist_7", GREEN, [(10.5, 10.5, 12, 13.5), (12, 13.5, 13.5, 10.5)])  # auto by work
overlay("prjlist_8", GREY, [(10.5, 10.5, 12, 13.5), (12, 13.5, 13.5, 10.5)])  # by work
overlay("prjlist_9", GREEN, [(13.5, 10.5, 10.5, 10.5), (10.5, 10.5, 10.5, 13.5), (10.5, 13.5, 13.5, 13.5)])  # auto by caption
overlay("prjlist_13", GREY, [(13.5, 10.5, 10.5, 10.5), (10.5, 10.5, 10.5, 13.5), (10.5, 13.5, 13.5, 13.5)])  # by caption
c = Canvas(16, 16)  # 11: current project
c.polygon([(0.5, 9), (6.5, 12.5), (0.5, 16)], WHITE)
c.polygon([(1, 10), (5.5, 12.5), (1, 15)], GREEN)
c.save("prjlist_11")
c = Canvas(16, 16)  # 12: completed project
c.line(9, 4, 11.5, 6.5, 3.2, WHITE)
c.line(11.5, 6.5, 15, 1.5, 3.2, WHITE)
c.line(9, 4, 11.5, 6.5, 1.8, GREEN)
c.line(11.5, 6.5, 15, 1.5, 1.8, GREEN)
c.save("prjlist_12")
c = Canvas(45, 45)  # the question dialog's picture
c.circle(22.5, 22.5, 21, (30, 70, 160, 255))
c.circle(22.5, 22.5, 19, (70, 130, 220, 255))
c.ring(22.5, 18, 7.5, 3.6, WHITE)
c.rect(14, 18, 22.5, 26, (70, 130, 220, 255))  # opens the hook's left side
c.rect(20.7, 24, 24.3, 30, WHITE)
c.circle(22.5, 35, 2.4, WHITE)
c.save("question")
c = Canvas(45, 45)  # the error dialog's picture
c.circle(22.5, 22.5, 21, (150, 20, 20, 255))
c.circle(22.5, 22.5, 19, RED)
c.line(14, 14, 31, 31, 4.5, WHITE)
c.line(31, 14, 14, 31, 4.5, WHITE)
c.save("error")


def flag(name, color):
    """A usage-mode flag of the new-application question: a pole and a waving cloth."""
    c = Canvas(32, 32)
    c.rect(5, 3, 7.5, 30, DARK)
    c.polygon([(7.5, 4), (16, 2.5), (22, 5.5), (28, 4), (28, 17), (22, 18.5), (16, 15.5), (7.5, 17)], DARK)
    c.polygon([(8.5, 5), (16, 3.7), (22, 6.7), (27, 5.4), (27, 16), (22, 17.3), (16, 14.3), (8.5, 15.8)], color)
    c.save(name)


flag("flag_3", (60, 170, 70, 255))  # mode 0: shared by several projects
flag("flag_1", (50, 110, 210, 255))  # mode 1: one project only
flag("flag_2", (235, 140, 30, 255))  # mode 2: independent


def star(c, cx, cy, outer, inner, color):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.polygon(points, color)


# The configuration wizard's picture: a night-blue panel with the program's
# clock and a wand that sets it.
c = Canvas(114, 290)
for band in range(29):
    shade = 40 + band * 3
    c.rect(0, band * 10, 114, band * 10 + 10, (20, shade // 2 + 20, shade + 60, 255))
for sx, sy, r in [(18, 24, 2.2), (92, 40, 1.6), (30, 70, 1.4), (84, 96, 2.0), (16, 236, 1.5),
                  (98, 250, 2.2), (56, 270, 1.4)]:
    star(c, sx, sy, r * 2.2, r, (255, 250, 210, 255))
c.circle(57, 140, 40, DARK)
c.circle(57, 140, 37, WHITE)
for hour in range(12):
    a = hour * math.pi / 6
    c.line(57 + 31 * math.sin(a), 140 - 31 * math.cos(a), 57 + 35 * math.sin(a), 140 - 35 * math.cos(a),
           2.2, DARK)
c.line(57, 140, 57, 114, 3.2, DARK)
c.line(57, 140, 77, 148, 3.2, BLUE)
c.circle(57, 140, 3.2, RED)
c.line(24, 228, 78, 190, 5, (90, 60, 30, 255))
c.line(72, 194, 78, 190, 5, WHITE)
star(c, 86, 182, 15, 6.5, AMBER)
c.save("wizard")
