#pragma once
// The "Properties" sheet: the shown element's name, and for an application
// its activation rules (by work, by caption expression, automatic
// activation of its project); for an autogroup its categories. Edits stay
// in the controls until "Apply" or "Discard", or until another element is
// shown, when the page asks whether to save them.
//
// The page keeps the element's GUID and resolves it at each use; one that
// no longer resolves shows " - not selected - " and writes nothing.
// Interface thread only.
#include <QUuid>

#include <functional>
#include <optional>

#include "ui/kit/Forms.h"
#include "ui/kit/Refresher.h"
#include "ui/operations/ElementOperations.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace kairon {

class TConfStore;
class TPrjElement;
class TProject;
class TqmCheckBox;

struct TPropPageHost {
    // The open project, or nullptr.
    std::function<TProject*()> Project;
    // The ElementProp question.
    TOperationQuestions Questions;
    std::function<void(TPrjElement& autogroup)> ManageAutogroups;
    // Whether ManageAutogroups can open the manager now; empty: it can
    // whenever it is set. "Change..." is enabled only then.
    std::function<bool()> AutogroupsManageable;
    std::function<void()> SwitchVexoMode;
    // The expression of "Add RegExp..."; nullopt when the user cancels.
    // Empty: an input box.
    std::function<std::optional<QString>()> AskExpression;
};

class TfrPropPage final : public KFrame {
    Q_OBJECT
public:
    TfrPropPage(const TConfStore& conf, TPropPageHost host, QWidget* parent = nullptr);

    // Shows Element (null: nothing). The same element is not loaded again
    // unless DumbMode changed; another one first asks to save the edits of
    // the shown one.
    void ShowElement(const QUuid& element);
    QUuid Element() const { return current_; }
    // Shows the shown element again as the tree now holds it (its name and
    // place after a move), or nothing when it is gone; edits not yet applied
    // stay in the controls.
    void Reload();
    // Shows nothing, dropping the edits without a question.
    void Forget();
    // Asks whether to save the edits of the shown element; Yes applies them
    // and tells every form that elements changed, also when applying
    // raised.
    void AskSaveChanges();
    // Writes the controls back into the shown element: the name when it was
    // edited, and for applications the rules (an invalid expression is
    // never written). False, and nothing written, when the name or the
    // expression is refused as too long for the project file.
    bool ApplyChanges();
    // The enabling and validation pass, as queued after each edit.
    void UpdateControls(int = 0);

signals:
    // The controls were written into the shown element: its name may have
    // changed.
    void ElementWritten();

private:
    void BuildShowAsPanel(QWidget* content);
    void BuildAutogrpPanel(QWidget* content);
    void BuildRulesPage(QWidget* content);
    void BuildDumbPage(QWidget* content);
    TPrjElement* Resolve() const;
    void Load();
    void LoadRules(TPrjElement& element);
    void Edited();
    void Apply();
    void Discard();
    void ChangeAutogroup();
    void AddRegExp();
    std::optional<QString> AskExpression();

    const TConfStore& conf_;
    TPropPageHost host_;
    TRefresher refresher_;
    QUuid current_;
    QString loadedName_;
    bool modified_ = false;
    bool expressionInvalid_ = false;
    bool shownDumbMode_ = false;
    QObject* clicked_ = nullptr;  // the rule box whose click came last

    QScrollArea* scroll_;
    QLabel* notSelected_;
    QFrame* showAsPanel_;
    QLineEdit* pre1_;
    QLabel* prl1_;
    QLabel* labprl2_;
    QLabel* prl2_;
    QFrame* autogrpPanel_;
    QPlainTextEdit* pre2_;
    QPushButton* prb2_;
    QFrame* rulesPage_;
    QLabel* prl3_;
    TqmCheckBox* prc3_;
    TqmCheckBox* prc4_;
    TqmCheckBox* prc5_;
    QLineEdit* pre6_;
    QPushButton* prb6_;
    TqmCheckBox* prc7_;
    QFrame* dumbPage_;
    QPushButton* pre8_;
    QPushButton* btApply_;
    QPushButton* btDiscard_;
};

}  // namespace kairon
