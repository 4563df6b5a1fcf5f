#include "ui/controller/CommandDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "tracking/ProductInfo.h"
#include "ui/kit/WindowPlace.h"

namespace kairon {

namespace {

const QString kProjectFilter = QStringLiteral("Tempiro Desk Chronicle Projects (*.tpr)");

QString ChooseProject(const QString& title, const QString& folder, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(nullptr, title, folder, kProjectFilter);
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(QStringLiteral("tpr"));
    // A project's file is its name with ".tpr" added, so "X.TPR" is no
    // project file: the chooser offers only what opens.
    dialog.setFilter(dialog.filter() | QDir::CaseSensitive);
    if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
    // The command asks about an existing file with its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

TCommandDialogs QtCommandDialogs() {
    TCommandDialogs dialogs;
    dialogs.YesNo = [](const QString& text) {
        QMessageBox box(QMessageBox::Question, QString::fromLatin1(kProductName), text,
                        QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        // Centred on the screen, also when it grows after it was shown.
        KeepPlaceAtEachMap(box);
        return box.exec() == QMessageBox::Yes;
    };
    dialogs.Input = [](const QString& caption, const QString& prompt) -> std::optional<QString> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(nullptr, caption, prompt, QLineEdit::Normal, QString(), &ok);
        if (!ok) return std::nullopt;
        return text;
    };
    dialogs.OpenProject = [](const QString& folder) {
        return ChooseProject(QStringLiteral("Open Project File"), folder, QFileDialog::AcceptOpen);
    };
    dialogs.SaveProject = [](const QString& folder) {
        return ChooseProject(QStringLiteral("Save As"), folder, QFileDialog::AcceptSave);
    };
    return dialogs;
}

}  // namespace kairon
