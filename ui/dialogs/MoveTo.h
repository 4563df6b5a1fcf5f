#pragma once
// The choice of the project that selected elements are moved into. The list
// keeps GUIDs: the chosen entry is looked up in the open project when the
// dialog closes, so an entry deleted meanwhile gives none.
//
// The dialog has no configuration mode of its own: its callers run it inside
// theirs.
#include <QUuid>

#include "ui/kit/ElementListViews.h"
#include "ui/kit/Forms.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kairon {

class TPrjElement;

// "Ok"'s rule: Chosen is a user project, and not the source (normal mode)
// or not the default project (applications mode).
bool MoveTargetAllowed(const TPrjElement* chosen, const QUuid& source, bool applicationsMode);

class TfMoveTo final : public KDialog {
    Q_OBJECT
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    explicit TfMoveTo(TElementListSource source, QWidget* parent = nullptr);

    void SetPrompt(const QString& text);
    // Lists the open project's tree and returns the chosen entry's element
    // after "Ok", else nullptr. Only applications mode preselects: the
    // source's entry.
    TPrjElement* Execute(const TPrjElement* source);
    TPrjElement* ExecuteForApplications(const TPrjElement* source);
    // Execute, captioned and worded for moving one to-do task away from
    // Source.
    TPrjElement* ExecuteForTask(const TPrjElement* source);

protected:
    void reject() override;

private:
    void UpdateOkButton();
    TPrjElement* SelectedElement() const;

    TElementListSource source_;
    QUuid sourceGuid_;
    bool applicationsMode_ = false;
    QLabel* lb_;
    QListWidget* unList_;
    QPushButton* btOk_;
    QPushButton* cancel_;
};

}  // namespace kairon
