#pragma once
// Window looks shared by the floating windows of the program.
class QWidget;

namespace kairon {

// Opacity of a window from a percentage: 100 opaque, below 100 the alpha
// Round(percent / 100 * 255) with halves to even (50 gives 128/255), above
// 100 leaves the window as it is.
void SetWindowTransparency(QWidget* window, int percent);

// A tool window above all others that never takes the focus, not even when
// shown. A visible window stays visible, where it was.
void MakeTopmostToolWindow(QWidget* window);

}  // namespace kairon
