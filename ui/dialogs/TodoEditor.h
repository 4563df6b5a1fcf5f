#pragma once
// The modal editor of one to-do task of a project: its category, action
// item, type, priority, success flag and description, and an offer to start
// it at once (finishing the active task, after the question).
//
// The editor keeps no pointer across its modal loop: the project and the
// task are found again by GUID in the open project afterwards, and when
// either is gone nothing is written and Execute is false.
#include <QStringList>
#include <QUuid>

#include <functional>

#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/Forms.h"
#include "ui/operations/ElementOperations.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kairon {

class TCommentElement;
class TCommentList;
class TInfoPanel;
class TPrjElement;
class TProject;

struct TTodoEditorHost {
    // The open project, or nullptr.
    std::function<TProject*()> Project;
    // The indicator's bracket around the modal loop.
    TConfigModeHooks ConfigMode;
    // Asked when the task is to start at once.
    TOperationQuestions Questions;
};

// The categories of Tasks for the category box: each once, compared without
// case (the first spelling met wins), sorted without case; no empty one.
QStringList TodoCategories(const TCommentList& tasks);

class TfComment final : public KDialog {
    Q_OBJECT
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    explicit TfComment(TTodoEditorHost host, QWidget* parent = nullptr);

    // Edits Task of Project's list; true when the user confirmed with Ok,
    // which is refused while a text is too long for the project file.
    // A priority outside 0..4 is reset to 0 in the task on loading, also
    // when the user cancels.
    bool Execute(TCommentElement& task, TPrjElement& project);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void reject() override;

private:
    void Load(TCommentElement& task, const TPrjElement& project);
    void Save(TCommentElement& task) const;
    // False, after telling the user, when a text is too long for the file.
    bool TextsCanBeStored() const;

    TTodoEditorHost host_;
    TInfoPanel* info_;
    QLineEdit* strt_;
    QLineEdit* fnsh_;
    QComboBox* cat_;
    QPlainTextEdit* actit_;
    QComboBox* tasktp_;
    QComboBox* prior_;
    QCheckBox* cSucc_;
    QPlainTextEdit* desc_;
    QCheckBox* c1_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace kairon
