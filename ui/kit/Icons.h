#pragma once
// The program's own pictures, built into the program from data/Icons.
#include <QIcon>
#include <QString>

namespace kairon {

// A tray picture by its name: "ICON_COUNTING", "ICON_NOCOUNTING",
// "ICON_MENU", or "ICON_COUNTING_<0..9>" for the animation frames.
QIcon TrayIcon(const QString& name);
inline constexpr int kTrayAnimationFrames = 10;

// The shared image of the controller's actions by its fixed index (the null
// icon for an index without a picture).
QIcon AppListIcon(int index);

// A picture shipped with the program, by its file name without extension
// (the null icon when there is none).
QIcon NamedIcon(const QString& name);

// A 16 x 16 picture of the project lists by its fixed slot (the null icon
// for a slot without a picture); the slots are TPrjListIconSlot.
QIcon PrjListIcon(int slot);

// The category tree's pictures: a category, and an application in one.
QIcon CategoryIcon();
QIcon ApplicationIcon();

// The indicator's "current project confirmed" mark.
QIcon ConfirmedIcon();

// The question dialog's 45 x 45 picture.
QIcon QuestionIcon();

// The error dialog's 45 x 45 picture.
QIcon ErrorIcon();

// The configuration wizard's 114 x 290 picture.
QIcon WizardIcon();

}  // namespace kairon
