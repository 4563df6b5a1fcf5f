#pragma once
// Texts that name things the user made (projects, tasks, files) can be of
// any length. A wrapped label breaks lines only between words, so a long
// name without blanks would run past its window; and a box of fixed size
// would hide the lines that do not fit.
#include <QSize>
#include <QString>

class QWidget;

namespace kairon {

// Text with a zero-width break chance inside every run of more than
// kUnbrokenRun characters that has none, so a wrapped label breaks a long
// name instead of cutting it. What the user reads is unchanged.
inline constexpr int kUnbrokenRun = 30;
QString WithLineBreakChances(const QString& text);

// Gives Window its layout's height for Minimum's width, at least Minimum's
// height, as its fixed size, and centres it on the screen: a wrapped text
// longer than the box was drawn for makes the window taller.
void FitHeightToText(QWidget& window, QSize minimum);

// The width Window needs for a window manager's title bar to show its title
// whole: the title in the bold of its font, beside the bar's icon and three
// buttons, squares about twice the text's height.
int TitleBarWidth(const QWidget& window);

// Gives Window Size as its smallest size, or more where its layout needs it
// (a wider font, a longer caption on one of its pages), and starts it there.
void KeepSizeAsMinimum(QWidget& window, QSize size);

}  // namespace kairon
