#pragma once
// Explanatory texts of the hint panels, from the shipped "hints.ini".
#include <QString>
#include <QStringList>

namespace kairon {

// Fills List with the lines "key=text" of the section "VEXO_HINTS" of the
// file. The text is kept exactly as written after the first "=". A missing
// file or section leaves List empty.
void LoadHints(const QString& fileName, QStringList& List);

// The text of the first line of List whose key equals Key without regard to
// case; "" when there is none.
QString FindHintText(const QStringList& List, const QString& Key);

}  // namespace kairon
