#pragma once
// Small clean-ups of display texts.
#include <QChar>
#include <QString>

namespace kairon {

// S with every run of tabs, line feeds and carriage returns turned into one
// blank; all other characters are kept.
QString CollapseLineBreaks(const QString& s);

// S with every A replaced by B.
QString ReplaceChar(const QString& s, QChar a, QChar b);

}  // namespace kairon
