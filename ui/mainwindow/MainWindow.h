#pragma once
// The main window: the user organises the project tree here. A "Look in:"
// chooser of projects and folders, the list of the chosen element's
// children, the element tab frame, and the bars and menus that reach the
// window's own actions and the controller's. It is made for one opening,
// runs modally inside the indicator's configuration mode (tracking pauses)
// and is freed afterwards.
//
// The window owns no data: it keeps GUIDs and resolves them in the open
// project at each use, because its own File menu can free the whole tree
// under it and IDs are reused after a delete. Refreshes asked for by
// broadcasts and by most actions go through the window's deferred-call
// queue, so a burst of changes gives one refresh; an action that goes on
// with the refreshed list (selecting an element, moving applications, a new
// project, the wizard's end) refreshes in place. Nothing pumps events.
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

#include "ui/dialogs/DelMsg.h"
#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/ElementListViews.h"
#include "ui/kit/Forms.h"
#include "ui/kit/Refresher.h"
#include "ui/mainwindow/MainWindowRules.h"
#include "ui/mainwindow/PropTabs.h"
#include "ui/operations/ProjectPrompt.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QSplitter;
class QToolButton;

namespace kairon {

class IPilotPointer;
class TConfStore;
class TDataMod;
class TInfoPanel;
class TLog;
class TPrjElement;
class TProject;
class TQMListView;

// What the window asks of the program. The members with an empty default
// fall back to the program's own dialogs.
struct TMainWindowHost {
    std::function<bool()> IsLoaded = [] { return false; };
    std::function<TProject*()> Project = [] { return nullptr; };
    std::function<TLog*()> Log = [] { return nullptr; };
    // The project file's name as the user knows it.
    std::function<QString()> DisplayName = [] { return QString(); };
    // The indicator's bracket: tracking pauses and the indicator leaves the
    // topmost layer while the window is open.
    TConfigModeHooks ConfigMode;
    std::function<void()> RebuildProjectButtons = [] {};
    // The first-run wizard (1 = Ok). Empty: "Configuration wizard..." is
    // disabled and the first run skips it.
    std::function<int(QWidget* owner, bool force)> ExecuteConfWizard;
    // The questions of the element operations.
    TOperationQuestions Questions;
    // Given to the element tab frame.
    TPropTabsHost Tabs;
    TProjectNamePrompt AskProjectName;
    TDeleteQuestion AskDelete;
    // The target of "Move to..." (Source preselected in applications mode).
    std::function<TPrjElement*(const TPrjElement* source)> ChooseMoveTarget;
    std::function<TPrjElement*(const TPrjElement* proposed)> ChooseApplicationsTarget;
    // A Yes/No question (OkCancel: an information box with Ok and Cancel);
    // true for Yes or Ok.
    std::function<bool(const QString& text, bool okCancel)> Confirm;
    // The pointer the first-run pilot glides.
    std::function<std::unique_ptr<IPilotPointer>()> PilotPointer;
};

class TfMain final : public KForm {
    Q_OBJECT
public:
    static constexpr int kNormalMode = -1;
    static constexpr int kFirstRunMode = 0;

    TfMain(TDataMod& dataMod, TConfStore& conf, TMainWindowHost host);
    ~TfMain() override;

    // Shows the window modally with Element to select first, inside the
    // indicator's configuration mode, and returns once it has closed.
    void Execute(const QUuid& element, int mode);
    // Execute's opening without its loop: the window shows and returns.
    void Open(const QUuid& element, int mode);

    void RefreshAll(int32_t keepSelection);
    void UpdateActions(int32_t = 0);
    // Chooses Element in "Look in:" when it is listed there; queues a refill.
    void GoToProject(const QUuid& element, bool showInTabs);
    // Shows the element's parent (a project: itself) in "Look in:" and
    // selects, focuses and reveals its item. By value: the pending element
    // it is given is cleared first.
    void SelectElement(QUuid element);
    // Moves Items into Target with one shared answer to conflicts.
    void MoveSelectedTo(const QUuid& target, const std::vector<QUuid>& items);
    // The loader closed the project and opened another one.
    void ProjectReloaded();

    TPrjElement* LookInElement() const;
    TPrjElement* SelectedElement() const;
    std::vector<QUuid> SelectedGuids() const;
    TMainActionContext ActionContext() const;

    QComboBox* LookInBox() const { return cbUnions; }
    TQMListView* List() const { return lvApp; }
    QWidget* DropPanel() const { return lbUnPan; }
    QListWidget* DropList() const { return lbUnions; }
    TfrPropTabs* Tabs() const { return fTabs; }
    TRefresher& Refresher() { return fRefresher; }

    QAction* Delete;
    QAction* DisableEl;
    QAction* AddProject;
    QAction* SelectUn;
    QAction* UnionComplete;
    QAction* HideUnknown;
    QAction* MoveTo;
    QAction* LevelUp;
    QAction* AddApplication;
    QAction* liDelete;
    QAction* liUnionComplete;
    QAction* liDisableEl;
    QAction* liActivate;
    QAction* ConfigureGroups;
    QAction* ConfWizard;

signals:
    void Closed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // An action named Name, with the picture "main_" + Name.
    QAction* MakeAction(const QString& name, const QString& caption, const QString& hint,
                        const QString& shortcut = {});
    void BuildActions();
    QWidget* BuildTopStrip();
    QWidget* BuildFolderContent();
    void BuildMenus();
    void BuildDropPanel();
    void ConnectActions();

    TProject* Project() const { return host_.Project(); }
    TElementListSource ListSource() const;
    TPrjElement* Resolve(const QUuid& guid) const;
    bool ChooseLookIn(const QUuid& element);
    void FillLookInContents();
    void ListChanged();
    void LookInChosen();
    void ListDoubleClicked();
    bool Confirm(const QString& text, bool okCancel);

    void DeleteSelected();
    void DeleteLookIn();
    void NewProject();
    void MoveSelected();
    void AddApplications();
    void EditGroups();
    void RunWizard(bool force);
    void OfferFirstSteps();

    void ShowDropPanel();
    bool DropAllowedAt(const QPoint& pos, QUuid* target);

    TDataMod& dataMod_;
    TConfStore& conf_;
    TMainWindowHost host_;
    TRefresher fRefresher;
    TfrPropTabs* fTabs;
    int fMode = kNormalMode;
    QUuid fPendingElement;
    bool shown_ = false;
    // The list's Tag: clicks and selection changes are ignored while it is set.
    bool listTag_ = false;

    // Null until made: the event filter compares against them while the
    // window is being built.
    QMenuBar* menuBar_ = nullptr;
    QComboBox* cbUnions = nullptr;
    TQMListView* lvApp = nullptr;
    QGroupBox* gb_ = nullptr;
    QSplitter* splitter_ = nullptr;
    TInfoPanel* MainWinHint = nullptr;
    TInfoPanel* AssApps = nullptr;
    QToolButton* addProjectButton_ = nullptr;
    QFrame* lbUnPan = nullptr;
    QListWidget* lbUnions = nullptr;
};

}  // namespace kairon
