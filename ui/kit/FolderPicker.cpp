/*
 * Shows a directory-only file dialog that starts in the given folder, or in the home folder when
 * that is not a directory, and writes back an absolute path only on OK.
 */
#include "ui/kit/FolderPicker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kairon {

bool BrowseForFolder(QWidget* owner, const QString& title, QString& folder) {
    const QString start = QFileInfo(folder).isDir() ? folder : QDir::homePath();
    QFileDialog dialog(owner, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // An accepted dialog that reports no selection counts as a cancel, so Folder is left as it
    // was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    folder = QDir(dialog.selectedFiles().constFirst()).absolutePath();
    return true;
}

}  // namespace kairon
