#include "ui/operations/ProjectPrompt.h"

#include <QInputDialog>

#include "model/Element.h"
#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "model/StringCodec.h"

namespace kairon {

namespace {

TProjectNamePrompt NameInputBox(QWidget* parent, const QString& caption, const QString& prompt) {
    return [parent, caption, prompt]() -> std::optional<QString> {
        bool ok = false;
        const QString name =
            QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, QString(), &ok);
        if (!ok) return std::nullopt;
        return name;
    };
}

}  // namespace

TProjectNamePrompt ProjectNameInputBox(QWidget* parent) {
    return NameInputBox(parent, QStringLiteral("Create a new project"),
                        QStringLiteral("Enter a new project name:"));
}

TProjectNamePrompt AutogroupNameInputBox(QWidget* parent) {
    return NameInputBox(parent, QStringLiteral("Create a new autogroup"),
                        QStringLiteral("Enter a new autogroup name:"));
}

TPrjElement* CreateProjectByPrompt(TProject& project, const TProjectNamePrompt& ask) {
    const std::optional<QString> name = ask();
    if (!name || name->isEmpty() || project.GetRoot() == nullptr) return nullptr;
    if (!AcceptNameForStoring(*name)) return nullptr;
    TEntryTexts texts;
    texts.Caption = *name;
    return project.AddElement(project.GetLibrary().FindByID(kProjectElementID), project.GetRoot(),
                              texts);
}

}  // namespace kairon
