#pragma once
// Small clean-ups of display texts.
#include <QChar>
#include <QString>

namespace kairon {

// Turns every character below "!" (control characters and the blank), every
// double quote and every ampersand of S into a blank. The length is kept.
void ReplaceUnsafeChars(QString& s);

// S with every run of tabs, line feeds and carriage returns turned into one
// blank; all other characters are kept.
QString CollapseLineBreaks(const QString& s);

// S with every A replaced by B.
QString ReplaceChar(const QString& s, QChar a, QChar b);

}  // namespace kairon
