// kairon_testwindow: opens plain X windows with chosen names, classes and
// process ids, for tests that query windows. No toolkit, only xcb.
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/XcbAtom.h"

namespace {

// Printed whole by --help to standard output, and after every parse error to standard error;
// TestWindowProcess reads only the 'window' and 'ready' lines of standard output.
const char kUsage[] =
    "usage: kairon_testwindow [options]\n"
    "  --instance NAME    instance half of WM_CLASS (default kairon_testwindow)\n"
    "  --class NAME       class half of WM_CLASS, may be empty (default KaironTestWindow)\n"
    "  --title TEXT       UTF-8 caption, written to _NET_WM_NAME and WM_NAME (as STRING\n"
    "                     when it fits Latin-1, else as UTF8_STRING). Repeat it to give\n"
    "                     windows 1, 2, ... their own; the last is used for the rest\n"
    "  --no-net-wm-name   write WM_NAME only\n"
    "  --pid N|none       _NET_WM_PID to write (default: the real process id)\n"
    "  --count N          number of windows (default 1)\n"
    "  --unmapped N       the last N windows are never mapped (default 0)\n"
    "  --override-redirect  the windows bypass the window manager, like menus and tooltips\n"
    "  --desktop          the windows are of _NET_WM_WINDOW_TYPE_DESKTOP, as a desktop's\n"
    "  --transient-for W  WM_TRANSIENT_FOR of the windows: a window id (decimal or 0x hex),\n"
    "                     or 'first' for windows 2..N to name window 1\n"
    "Prints 'window <id>' (decimal) for each window in creation order, then 'ready' once\n"
    "the mapped windows are on screen. Runs until killed or its standard input closes.\n";

// The parsed command line. A run with no options gets one mapped window with the fallback title
// that ParseOptions adds, the default WM_CLASS halves, _NET_WM_NAME and this process's id.
struct Options {
    std::string instance = "kairon_testwindow";
    std::string className = "KaironTestWindow";
    std::vector<std::string> titles;
    bool netWmName = true;
    bool overrideRedirect = false;
    bool desktop = false;
    bool writePid = true;
    // Filled with the real id at construction, so --pid N only overwrites it; --pid none clears
    // writePid instead.
    uint32_t pid = static_cast<uint32_t>(getpid());
    int count = 1;
    int unmapped = 0;
    // When set, this wins over transientFor in main: window 1 gets no owner and every later window
    // names window 1.
    bool transientForFirst = false;
    uint32_t transientFor = 0;
};

// Exit status 2 sets usage and setup failures apart from the status 1 that main returns when the
// connection breaks while running, and from 0 on a normal end.
[[noreturn]] void Fail(const char* message) {
    std::fprintf(stderr, "kairon_testwindow: %s\n%s", message, kUsage);
    std::exit(2);
}

uint32_t ParseNumber(const char* text) {
    char* end = nullptr;
    // Base 0 accepts decimal, 0x hex and leading-0 octal, so '010' is 8; empty text, trailing
    // characters or a value above 32 bits fail.
    const unsigned long value = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || value > UINT32_MAX) Fail("not a number");
    return static_cast<uint32_t>(value);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    // Arguments are read left to right, so a repeated option other than --title keeps its last
    // value.
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (name == "--no-net-wm-name") {
            options.netWmName = false;
            continue;
        }
        if (name == "--override-redirect") {
            options.overrideRedirect = true;
            continue;
        }
        if (name == "--desktop") {
            options.desktop = true;
            continue;
        }
        // Reached only after the three flag options, so any name not listed here fails; the value
        // is always the next argument, even when it starts with '--'.
        static const std::set<std::string> kWithValue = {
            "--instance", "--class", "--title", "--pid", "--count", "--unmapped", "--transient-for"};
        if (kWithValue.count(name) == 0) Fail("unknown option");
        if (i + 1 >= argc) Fail("option without a value");
        const char* value = argv[++i];
        // For --pid and --transient-for the words 'none' and 'first' are tested before
        // ParseNumber, so they are never read as numbers.
        if (name == "--instance") options.instance = value;
        else if (name == "--class") options.className = value;
        else if (name == "--title") options.titles.push_back(value);
        else if (name == "--pid" && std::strcmp(value, "none") == 0) options.writePid = false;
        else if (name == "--pid") options.pid = ParseNumber(value);
        else if (name == "--count") options.count = static_cast<int>(ParseNumber(value));
        else if (name == "--unmapped") options.unmapped = static_cast<int>(ParseNumber(value));
        else if (name == "--transient-for" && std::strcmp(value, "first") == 0) options.transientForFirst = true;
        else options.transientFor = ParseNumber(value);  // --transient-for W
    }
    // unmapped may equal count, which leaves no window mapped; 'ready' then follows right after
    // the ids.
    if (options.count < 1 || options.unmapped > options.count) Fail("bad window counts");
    // Guarantees at least one title, which main's lookup of titles.size() - 1 relies on.
    if (options.titles.empty()) options.titles.push_back("Kairon test window");
    return options;
}

// The text as Latin-1 when every character fits, else nothing.
bool ToLatin1(const std::string& utf8, std::string& latin1) {
    // Cleared first so no earlier content is kept; after a false return it holds partial text,
    // which main does not use.
    latin1.clear();
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            latin1 += static_cast<char>(byte);
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[++i]);
            latin1 += static_cast<char>(((byte & 0x03) << 6) | (next & 0x3F));
        } else {
            return false;
        }
    }
    return true;
}

// Failing here ends the program with status 2, so callers use the atom without a check.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_atom_t atom = kairon::XcbAtom(connection, name);
    if (atom == XCB_ATOM_NONE) Fail("cannot intern an atom");
    return atom;
}

// Whether a window manager runs: it names its check window on the root.
bool WindowManagerRuns(xcb_connection_t* connection, xcb_window_t root) {
    // Asks for one 32-bit item of type WINDOW; a value of exactly 4 bytes means the root names a
    // check window.
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool runs = reply != nullptr && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    return runs;
}

// Whether the window manager has taken the window on: it sets WM_STATE then.
bool HasWmState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState) {
    // XCB_ATOM_ANY accepts WM_STATE of any type, and a reply type of NONE is how the server
    // reports that the property is absent.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, wmState, XCB_ATOM_ANY, 0, 1), nullptr);
    const bool has = reply != nullptr && reply->type != XCB_ATOM_NONE;
    std::free(reply);
    return has;
}

// The window's parent: the window manager's frame once it manages the window.
xcb_window_t ParentOf(xcb_connection_t* connection, xcb_window_t window) {
    // Gives XCB_WINDOW_NONE when the query fails, as it does for a window that no longer exists.
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t parent = tree != nullptr ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
    std::free(tree);
    return parent;
}

// Only whether a reply came matters; its content is never read.
bool Exists(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    std::free(attributes);
    return attributes != nullptr;
}

// The server hands the ids of a client that left to the next one, so the
// next test's windows get the ids of these. A window manager that lets go of
// a window late would then move, unmap or decorate the new one in its place.
// The windows go first, and the program leaves once the manager has dropped
// their frames: it does so after its last request about the window.
void LeaveTheWindowManager(xcb_connection_t* connection, xcb_window_t root,
                           const std::vector<xcb_window_t>& windows) {
    // Each parent is asked before its window is destroyed, since afterwards the query would fail.
    std::vector<xcb_window_t> frames;
    for (const xcb_window_t window : windows) {
        const xcb_window_t parent = ParentOf(connection, window);
        // A window whose parent is the root was never framed, and one whose query failed has no
        // frame to wait for.
        if (parent != XCB_WINDOW_NONE && parent != root) frames.push_back(parent);
        xcb_destroy_window(connection, window);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Checks every 5 ms for up to 5 s. Each Exists call waits for a reply, which also sends out
    // any destroy requests still buffered.
    while (!frames.empty() && std::chrono::steady_clock::now() < deadline) {
        std::erase_if(frames, [&](xcb_window_t frame) { return !Exists(connection, frame); });
        // poll with no descriptors serves as a 5 ms sleep.
        if (!frames.empty()) poll(nullptr, 0, 5);
    }
}

// Tells on standard error what "ready" still waits for, so that a window
// manager that never takes a window on leaves a trace in the test log.
void ReportStall(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wmState,
                 const std::set<xcb_window_t>& waitingForMap,
                 const std::set<xcb_window_t>& waitingForState) {
    // The whole report is one stderr line, ended by the final newline.
    std::fprintf(stderr, "kairon_testwindow: not ready yet;");
    for (const xcb_window_t window : waitingForMap)
        std::fprintf(stderr, " no MapNotify %u;", window);
    for (const xcb_window_t window : waitingForState) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
        // The map state is the server's raw value, or -1 when the window is gone; the parent shows
        // whether a frame has been made.
        std::fprintf(stderr, " no WM_STATE %u (map state %d, parent %u);", window,
                     attributes != nullptr ? attributes->map_state : -1,
                     ParentOf(connection, window));
        std::free(attributes);
    }
    // Lists every top-level window as id/map state, with /WM_STATE added when it carries one, so
    // the log shows which windows the manager has taken on.
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (tree != nullptr) {
        std::fprintf(stderr, " top level:");
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            std::fprintf(stderr, " %u/%d%s", children[i],
                         attributes != nullptr ? attributes->map_state : -1,
                         HasWmState(connection, children[i], wmState) ? "/WM_STATE" : "");
            std::free(attributes);
        }
    }
    std::free(tree);
    std::fprintf(stderr, "\n");
}

// Always replaces the whole property. length counts items of format bits each, not bytes, so one
// 32-bit value passes 1.
void SetProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                 xcb_atom_t type, int format, uint32_t length, const void* data) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, format,
                        length, data);
}

}  // namespace

int main(int argc, char** argv) {
    // Parsing comes first, so --help and bad options never need a display.
    const Options options = ParseOptions(argc, argv);
    int screenNumber = 0;
    // screenNumber receives the screen named in DISPLAY, which the loop below steps to.
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) Fail("cannot open the display");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;

    // All atoms are interned before any window exists; a server that doesn't answer ends the
    // program with status 2 here.
    const xcb_atom_t utf8String = Atom(connection, "UTF8_STRING");
    const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t netWmPid = Atom(connection, "_NET_WM_PID");
    const xcb_atom_t wmState = Atom(connection, "WM_STATE");
    const xcb_atom_t windowType = Atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t desktopType = Atom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP");
    // With a window manager, a mapped window is only in its final place (in
    // the client list, reparented into a frame) once it carries WM_STATE;
    // "ready" waits for that so callers never see a half-managed window.
    const bool managed = !options.overrideRedirect && WindowManagerRuns(connection, screen->root);

    // WM_CLASS holds two NUL-terminated strings back to back, as in
    // 'kairon_testwindow\0KaironTestWindow\0'; an empty --class leaves only the second terminator.
    std::string wmClass = options.instance;
    wmClass += '\0';
    wmClass += options.className;
    wmClass += '\0';

    // windows keeps creation order for the printed ids and for cleanup; the two sets hold what
    // 'ready' still waits for, and they shrink as events and properties arrive.
    std::vector<xcb_window_t> windows;
    std::set<xcb_window_t> waitingForMap;
    std::set<xcb_window_t> waitingForState;
    for (int i = 0; i < options.count; ++i) {
        // The id comes from this connection's own range; the window exists only once the server
        // has handled the create request.
        const xcb_window_t window = xcb_generate_id(connection);
        // Values follow the bit order of the mask below: background pixel, override-redirect, then
        // event mask. StructureNotify is what brings each window's MapNotify.
        const uint32_t values[] = {screen->white_pixel, options.overrideRedirect ? 1u : 0u,
                                   XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                       XCB_EVENT_MASK_PROPERTY_CHANGE};
        // Each window sits 30 pixels further down and right than the one before, so window 3 (i =
        // 2) is at 100,100; all are 240x120 with no border.
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                          static_cast<int16_t>(40 + 30 * i), static_cast<int16_t>(40 + 30 * i),
                          240, 120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);

        // Window i+1 takes title i, and every window past the last title takes the last one: with
        // titles A and B, four windows get A, B, B, B.
        const std::string& title =
            options.titles[std::min<size_t>(i, options.titles.size() - 1)];
        if (options.netWmName) {
            // _NET_WM_NAME always carries the UTF-8 bytes unchanged.
            SetProperty(connection, window, netWmName, utf8String, 8, title.size(), title.data());
        }
        std::string latin1;
        // WM_NAME is STRING when the title fits Latin-1, so readers that expect only that type
        // still see it; otherwise it carries the UTF-8 bytes as UTF8_STRING.
        if (ToLatin1(title, latin1)) {
            SetProperty(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, latin1.size(),
                        latin1.data());
        } else {
            SetProperty(connection, window, XCB_ATOM_WM_NAME, utf8String, 8, title.size(),
                        title.data());
        }
        // The size counts both NULs of wmClass.
        SetProperty(connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, wmClass.size(),
                    wmClass.data());
        if (options.writePid) {
            // Format 32 with length 1 reads exactly one uint32_t from &options.pid.
            SetProperty(connection, window, netWmPid, XCB_ATOM_CARDINAL, 32, 1, &options.pid);
        }
        if (options.desktop) {
            SetProperty(connection, window, windowType, XCB_ATOM_ATOM, 32, 1, &desktopType);
        }
        // With 'first', window 1 gets 0 and later windows name the first id; otherwise every
        // window gets the given id. An owner of 0 writes no property.
        const uint32_t owner =
            options.transientForFirst ? (i > 0 ? windows.front() : 0) : options.transientFor;
        if (owner != 0) {
            SetProperty(connection, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &owner);
        }
        // The first count - unmapped windows are mapped: count 5 with unmapped 2 maps windows 1 to
        // 3.
        if (i < options.count - options.unmapped) {
            xcb_map_window(connection, window);
            waitingForMap.insert(window);
            // managed is false under --override-redirect, so those windows wait only for
            // MapNotify.
            if (managed) waitingForState.insert(window);
        }
        windows.push_back(window);
    }
    // A round trip: every window exists once the server has answered, even
    // the unmapped ones that no map notification waits for.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // The ids are printed before the wait and flushed at once, because stdio fully buffers output
    // that goes to a pipe.
    for (const xcb_window_t window : windows) std::printf("window %u\n", window);
    std::fflush(stdout);

    bool ready = false;
    bool stallReported = false;
    // After three seconds without 'ready' the stall report is written once.
    const auto stallAt = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Watches the X connection for events and standard input for its end.
    pollfd fds[] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // The top bit of response_type marks events that another client sent, so it is masked
            // off before the comparison.
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                waitingForMap.erase(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
            }
            std::free(event);
        }
        // A broken connection ends the program with status 1, skipping the window-manager cleanup.
        if (xcb_connection_has_error(connection)) return 1;
        // Each remaining window costs one round trip per pass until its WM_STATE shows; once the
        // set is empty, no queries are made.
        std::erase_if(waitingForState, [&](xcb_window_t window) {
            return HasWmState(connection, window, wmState);
        });
        // 'ready' is printed at most once.
        if (!ready && waitingForMap.empty() && waitingForState.empty()) {
            ready = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
        if (!ready && !stallReported && std::chrono::steady_clock::now() > stallAt) {
            stallReported = true;
            ReportStall(connection, screen->root, wmState, waitingForMap, waitingForState);
        }
        // The property queries above may have read events into xcb's queue,
        // where poll() can't see them: look again soon until ready.
        if (poll(fds, 2, ready ? -1 : 20) < 0) continue;
        // Input bytes are read and thrown away; end of input or a read error ends the loop.
        if (fds[1].revents != 0) {
            char buffer[256];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) break;
        }
    }
    // Frames exist only in a managed session; otherwise the disconnect below takes the windows
    // with it.
    if (managed) LeaveTheWindowManager(connection, screen->root, windows);
    xcb_disconnect(connection);
    return 0;
}
