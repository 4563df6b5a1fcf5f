#pragma once
// The element tab frame on the right of the main window: one element of the
// project tree on three sheets, "Properties" (the property page), "Quick
// info" (usage figures computed in the background) and "To-do list" (the
// tasks of the element's project).
//
// The frame keeps GUIDs, never element pointers: the main window's File
// menu can free the whole tree under it, and IDs are reused after a delete.
// Each use resolves the GUID in the open project; one that no longer
// resolves acts as no element.
//
// A choice settles for 250 ms before the sheets refresh, so that running
// through the main window's list with the keyboard starts no refresh and no
// quick-info job for each element passed. Interface thread only.
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

#include "ui/kit/Forms.h"
#include "ui/kit/Refresher.h"
#include "ui/operations/ElementOperations.h"

class QAction;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QTreeWidget;

namespace kairon {

class TCommentElement;
class TConfStore;
class TLog;
class TfrPropPage;
class TqInfo;
struct TQuickInfo;
class TPrjElement;
class TProject;

// What the frame asks of the program. Every member may be empty: the
// action that needs it then does nothing.
struct TPropTabsHost {
    // The open project, or nullptr.
    std::function<TProject*()> Project;
    // The open project's log, or nullptr; the quick-info worker reads it.
    std::function<TLog*()> Log;
    // The questions of the task actions and of the property page.
    TOperationQuestions Questions;
    // The to-do editor for a task of a project; true after "Ok".
    TTodoEditor EditTask;
    // The project a task of Source moves to; nullptr when the user cancels.
    std::function<TPrjElement*(const TPrjElement& source)> ChooseTaskTarget;
    // The autogroup manager, opened for Autogroup.
    std::function<void(TPrjElement& autogroup)> ManageAutogroups;
    // Whether ManageAutogroups can open the manager now.
    std::function<bool()> AutogroupsManageable;
    // Switches the Vexo mode on (the controller's action).
    std::function<void()> SwitchVexoMode;
    // The configuration-mode counter: quick-info figures show only while it
    // is above 0 (the main window holds it while it is open).
    std::function<int()> ConfigMode;
    // Starts a quick-info job for Element; empty: the frame's own worker
    // over Project and Log.
    std::function<void(const QUuid& element)> StartQuickInfo;
    // The expression of the property page's "Add RegExp..."; nullopt when
    // the user cancels. Empty: an input box.
    std::function<std::optional<QString>()> AskExpression;
};

class TfrPropTabs final : public KFrame {
    Q_OBJECT
public:
    // The tab timer's settling time.
    static constexpr int kSettleMs = 250;

    // Reads ActivePage and SortToDoBy under "Parameters\MainWindow".
    TfrPropTabs(TConfStore& conf, TPropTabsHost host, QWidget* parent = nullptr);
    // Stops the quick-info worker (without waiting for its job), writes
    // ActivePage and SortToDoBy.
    ~TfrPropTabs() override;

    // Shows Element once the choice has settled for kSettleMs; a null GUID
    // is ignored.
    void ShowElement(const QUuid& element);
    // Forgets the shown and the pending element, before one of them may be
    // deleted; the property page first asks to save a modified element.
    void Clear();
    // Clear without the question, for a reload: the project it belonged to
    // was saved and closed already.
    void Forget();
    // Asks to save a modified element and drops the queued refreshes; the
    // main window calls it when it closes.
    void CommitChanges();
    // The tree changed (a move, a merge, a rename): the sheets show the
    // shown element as the tree now holds it, with its figures computed
    // again, or nothing when it is gone.
    void ElementsChanged();

    // The element the sheets show; null when none.
    QUuid CurrentElement() const { return current_; }
    // The element the property page shows (after "Add RegExp..." the new
    // association, which the main window then selects); null when none.
    QUuid PageElement() const;
    // The task selected in the to-do list; null when none.
    QUuid SelectedTask() const;

    // Cancels the running quick-info job, without waiting for it, and drops
    // a queued one. Called before the open project is closed.
    void StopQuickInfo();

    // Fills the "Quick info" sheet with the figures of Element, when the
    // frame still shows it and the configuration mode is on.
    void FillQuickInfo(const QUuid& element, const TQuickInfo& info);

    QTabWidget* Pages() const { return pc_; }
    TfrPropPage* PropertyPage() const { return page_; }
    // The to-do list's sort code (see TodoSort.h).
    int SortCode() const { return sortCode_; }

protected:
    // The element's name in the first tab takes the room the other tabs leave.
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildPropertiesSheet();
    void BuildQuickInfoSheet();
    void BuildTodoSheet();
    QAction* MakeTaskAction(const char* name, const QString& caption, void (TfrPropTabs::*run)());
    // The page and to-do order as stored when the frame is made; closing
    // writes back only the ones that differ, in one replacement of the file.
    struct TStoredSettings {
        int Page;
        int SortCode;
    };
    static TStoredSettings ReadStoredSettings();
    void ShowStoredPage();
    void WriteChangedSettings() const;
    void TabTimerTick();
    // A quick-info job for the shown element, when the sheet is on.
    void RequestQuickInfo();
    void ResetQuickInfo();
    // The deferred refreshes.
    void UpdateTaskActions(int = 0);
    void UpdatePropertyPage(int = 0);
    // The "Properties" tab names the shown element.
    void ShowCaption();
    void FillTodoList(int keepSelection);
    void SortClicked(int column);

    // The shown element, resolved in the open project; nullptr when none.
    TPrjElement* Shown() const;
    // The shown element's project (the element itself when it is one).
    TPrjElement* ShownProject() const;
    TCommentElement* FindTask(TPrjElement* project, const QUuid& task) const;
    // Asks Key's question about the selected task; the task, resolved again
    // afterwards, when the answer was Yes and Allowed still holds.
    TCommentElement* ConfirmTask(
        const QString& key, const QString& caption, const QString& text,
        const std::function<bool(const TPrjElement&, const TCommentElement&)>& allowed);
    void TaskAdd();
    void TaskDelete();
    void TaskMove();
    void TaskStart();
    void TaskFinish();
    void TaskCancel();
    void TaskProp();

    TConfStore& conf_;
    TPropTabsHost host_;
    TRefresher refresher_;
    QUuid current_;
    QUuid pending_;
    TStoredSettings stored_;
    int sortCode_;
    QTabWidget* pc_;
    QTimer* tabTimer_;
    TfrPropPage* page_ = nullptr;
    QLabel* q_[9] = {};  // q1..q8 by their number
    QProgressBar* p2_ = nullptr;
    QProgressBar* p3_ = nullptr;
    QProgressBar* p4_ = nullptr;
    QTreeWidget* lvlog_ = nullptr;
    QStackedWidget* todoStack_ = nullptr;
    QWidget* todoPan_ = nullptr;
    QTreeWidget* clv_ = nullptr;
    QAction* taskAdd_ = nullptr;
    QAction* taskDelete_ = nullptr;
    QAction* taskMove_ = nullptr;
    QAction* taskStart_ = nullptr;
    QAction* taskFinish_ = nullptr;
    QAction* taskCancel_ = nullptr;
    QAction* taskProp_ = nullptr;
    std::unique_ptr<TqInfo> worker_;
};

// The live frame, from its constructor to its destructor; null when there is
// none. The quick-info results reach the frame only through it.
QPointer<TfrPropTabs>& ActivePropTabs();

}  // namespace kairon
