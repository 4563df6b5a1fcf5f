#include "ui/operations/OperationQuestionBoxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace kairon {
namespace {

// Leaves configuration mode also when the box raises.
class ConfigModeScope {
public:
    explicit ConfigModeScope(const TConfigModeHooks& hooks) : hooks_(hooks) {
        if (hooks_.Enter) hooks_.Enter();
    }
    ~ConfigModeScope() {
        if (hooks_.Leave) hooks_.Leave();
    }
    ConfigModeScope(const ConfigModeScope&) = delete;
    ConfigModeScope& operator=(const ConfigModeScope&) = delete;

private:
    const TConfigModeHooks& hooks_;
};

}  // namespace

TOperationQuestions OperationQuestionBoxes(TConfigModeHooks configMode) {
    TOperationQuestions questions;
    questions.Ask = [configMode](const QString&, const QString& caption, const QString& text) {
        const ConfigModeScope scope(configMode);
        return QMessageBox::question(nullptr, caption, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    };
    questions.ChooseConflictAction = [configMode](const QString& text) {
        const ConfigModeScope scope(configMode);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Element allready exists"), text);
        const QAbstractButton* merge = box.addButton(QStringLiteral("Merge"), QMessageBox::AcceptRole);
        const QAbstractButton* replace =
            box.addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
        const QAbstractButton* skip = box.addButton(QStringLiteral("Skip"), QMessageBox::AcceptRole);
        box.setEscapeButton(box.addButton(QMessageBox::Cancel));
        box.exec();
        if (box.clickedButton() == merge) return static_cast<int>(ccMerge);
        if (box.clickedButton() == replace) return static_cast<int>(ccReplace);
        if (box.clickedButton() == skip) return static_cast<int>(ccSkip);
        return static_cast<int>(ccCancel);
    };
    return questions;
}

}  // namespace kairon
