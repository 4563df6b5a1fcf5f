/*
 * Builds name prompts as callables around a Qt input dialog and uses one to add a new project
 * entry under the open project's root. NameInputBox captures the parent and the two texts, so each
 * call of the returned prompt opens a fresh modal dialog. CreateProjectByPrompt calls the prompt
 * once, checks the answer, then adds the entry with its caption already set.
 */
#include "ui/operations/ProjectPrompt.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

#include "model/Element.h"
#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "model/StringCodec.h"
#include "ui/kit/TextFit.h"

namespace kairon {

namespace {

// The prompts are at least this wide, and as wide as their titles need.
constexpr int kLeastPromptWidth = 200;

TProjectNamePrompt NameInputBox(QWidget* parent, const QString& caption, const QString& prompt) {
    return [parent, caption, prompt]() -> std::optional<QString> {
        QInputDialog box(parent);
        box.setWindowTitle(caption);
        box.setLabelText(prompt);
        box.setInputMode(QInputDialog::TextInput);
        // The dialog's layout sets its smallest width: the text box gives it.
        const QStyle* style = box.style();
        // The edit's width is the wanted dialog width less the layout's left and right margins, so
        // the dialog comes out at that width; with a 200-pixel need and margins of 11 and 11, the
        // edit gets 178.
        const int sides = style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &box) +
                          style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &box);
        if (auto* edit = box.findChild<QLineEdit*>())
            edit->setMinimumWidth(std::max(kLeastPromptWidth, TitleBarWidth(box)) - sides);
        // A cancelled or closed dialog gives no value at all, which callers tell apart from an
        // accepted empty text.
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        return box.textValue();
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
    // An empty answer is refused silently here, before AcceptNameForStoring, so only a non-empty
    // name that cannot be stored brings a message.
    if (!name || name->isEmpty() || project.GetRoot() == nullptr) return nullptr;
    if (!AcceptNameForStoring(*name)) return nullptr;
    TEntryTexts texts;
    texts.Caption = *name;
    // The element kind is looked up in the project's library by kProjectElementID, and the caption
    // travels in the texts given to AddElement rather than being set afterwards.
    return project.AddElement(project.GetLibrary().FindByID(kProjectElementID), project.GetRoot(),
                              texts);
}

}  // namespace kairon
