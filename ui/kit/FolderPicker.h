#pragma once
// Choosing a folder with the desktop's dialog.
#include <QString>

class QWidget;

namespace kairon {

// A folder chooser owned by Owner and titled Title, starting in Folder when
// that folder exists, else in the home folder. OK sets Folder to the chosen
// absolute path and gives true; a cancel leaves Folder and gives false. The
// whole file system is reachable: there is no root to limit it to.
bool BrowseForFolder(QWidget* owner, const QString& title, QString& folder);

}  // namespace kairon
