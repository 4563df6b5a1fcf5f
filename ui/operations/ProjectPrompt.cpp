#include "ui/operations/ProjectPrompt.h"

#include <QInputDialog>

#include "model/Element.h"
#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "model/StringCodec.h"

namespace kairon {

TProjectNamePrompt ProjectNameInputBox(QWidget* parent) {
    return [parent]() -> std::optional<QString> {
        bool ok = false;
        const QString name =
            QInputDialog::getText(parent, QStringLiteral("Create a new project"),
                                  QStringLiteral("Please enter a new project name here :"),
                                  QLineEdit::Normal, QString(), &ok);
        if (!ok) return std::nullopt;
        return name;
    };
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
