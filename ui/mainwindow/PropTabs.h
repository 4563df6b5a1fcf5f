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

#include "ui/kit/Forms.h"
#include "ui/operations/ElementOperations.h"

class QTabWidget;
class QTimer;

namespace kairon {

class TConfStore;
class TLog;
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
    // Switches the Vexo mode on (the controller's action).
    std::function<void()> SwitchVexoMode;
    // The configuration-mode counter: quick-info figures show only while it
    // is above 0 (the main window holds it while it is open).
    std::function<int()> ConfigMode;
    // Starts a quick-info job for Element; empty: the frame's own worker
    // over Project and Log.
    std::function<void(const QUuid& element)> StartQuickInfo;
};

class TfrPropTabs final : public KFrame {
    Q_OBJECT
public:
    // The tab timer's settling time.
    static constexpr int kSettleMs = 250;

    // Reads ActivePage and SortToDoBy under "Parameters\MainWindow".
    TfrPropTabs(TConfStore& conf, TPropTabsHost host, QWidget* parent = nullptr);
    // Stops and joins the quick-info worker, writes ActivePage and
    // SortToDoBy.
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

    // The element the sheets show; null when none.
    QUuid CurrentElement() const { return current_; }
    // The element the property page shows (after "Add RegExp..." the new
    // association, which the main window then selects); null when none.
    QUuid PageElement() const;
    // The task selected in the to-do list; null when none.
    QUuid SelectedTask() const;

    // Cancels the running quick-info job and waits for it; a queued one is
    // dropped. Called before the open project is closed.
    void StopQuickInfo();

    QTabWidget* Pages() const { return pc_; }

private:
    void TabTimerTick();

    TConfStore& conf_;
    TPropTabsHost host_;
    QUuid current_;
    QUuid pending_;
    QTabWidget* pc_;
    QTimer* tabTimer_;
};

// The live frame, from its constructor to its destructor; null when there is
// none. The quick-info results reach the frame only through it.
QPointer<TfrPropTabs>& ActivePropTabs();

}  // namespace kairon
