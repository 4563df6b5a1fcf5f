#pragma once
// "Manage autogroups": creates and deletes the open project's autogroups,
// moves library categories between the selected autogroup (left tree) and
// the categories no autogroup collects (right tree), saves all autogroups
// to a template file or replaces them by one, and switches their use.
//
// Every change reaches the project tree at once; there is no Cancel. The
// combo keeps GUIDs, never entries: Delete, Remove All and a template read
// free entries, and an item of an entry that is gone (or is no autogroup any
// more) counts as no selection. A category list is stored back from the
// left tree after every Add and Remove, so the tree shows every non-empty
// field of the list: nothing is lost because the dialog was opened.
//
// Errors of the template files and a busy entry met while deleting leave
// the handlers as exceptions, after the dialog was refreshed. "Add new..."
// adds no autogroup past kMaxAutogroups, the most a template holds: the user
// is told (UserMessages) instead of asked for a name.
#include <QString>

#include <functional>

#include "ui/dialogs/DelMsg.h"
#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/ElementListViews.h"
#include "ui/kit/Forms.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QToolButton;
class QTreeWidget;

namespace kairon {

class TCategoryDragTree;
class TConfStore;
class TInfoPanel;
class TPrjElement;
class TProject;

struct TPrjGroupsHost {
    TElementListSource ListSource;
    TConfigModeHooks ConfigMode;  // the indicator's pair
    // A new project under the root, nullptr when the user gave none.
    std::function<TPrjElement*()> CreateProjectByPrompt;
    std::function<void()> RebuildProjectButtons;
    // Runs a template file dialog; the chosen file, or empty after Cancel.
    std::function<QString(QFileDialog&)> RunFileDialog;
    // TuMsg::AskQuestion unless set.
    std::function<int(const QString& caption, const QString& text, const QString& key,
                      bool yesDefault, bool stayOnTop)>
        AskQuestion;
    // The delete confirmations' question; TfDelMsg unless set.
    TDeleteQuestion DeleteQuestion;
    QString AutoGrpFolder;  // where the template dialogs start
};

class TfPrjGroups final : public KDialog {
    Q_OBJECT
public:
    static constexpr int kOk = 1;
    static constexpr int kEscape = 2;

    TfPrjGroups(TProject& project, TConfStore& conf, TPrjGroupsHost host,
                QWidget* parent = nullptr);
    // Makes the directory that was current at construction current again.
    ~TfPrjGroups() override;

    // The whole run, inside the indicator's configuration mode, with
    // Autogroup selected when it is one (nullptr: the first one).
    void ShowFor(TPrjElement* autogroup);

    // The steps of ShowFor around the modal loop.
    void FillControls(TPrjElement* preselected);
    void FillAvailable();
    void ShowAssociated();
    void StoreCategories();
    void Refresh(TPrjElement* select, bool rebuild);
    TPrjElement* SelectedAutogroup() const;
    void UpdateActions();

    // The actions' handlers.
    void AddExecute();
    void RemoveExecute();
    void AddNewExecute();
    void DeleteExecute();
    void RemoveAllExecute();
    void SaveAsTemplateExecute();
    void ReadFromTemplateExecute();

    QComboBox* Autogroups() const { return cbUnions_; }
    QTreeWidget* Associated() const;
    QTreeWidget* Available() const;
    QCheckBox* UseAutogroups() const { return c1_; }
    QAction* Add() const { return add_; }
    QAction* Remove() const { return remove_; }
    QAction* AddNew() const { return addNew_; }
    QAction* Delete() const { return delete_; }
    QAction* SaveAsTemplate() const { return saveAsTemplate_; }
    QAction* ReadFromTemplate() const { return readFromTemplate_; }
    QAction* RemoveAll() const { return removeAll_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildGroupPanel();
    void BuildActions();
    void FillAutogroups(const TPrjElement* select);
    void MoveSelected(QTreeWidget& from, QTreeWidget& to);
    QString RunTemplateDialog(bool save);

    TProject& project_;
    TConfStore& conf_;
    TPrjGroupsHost host_;
    QString startDirectory_;

    TInfoPanel* hint_ = nullptr;
    QComboBox* cbUnions_ = nullptr;
    QToolButton* actionButton_ = nullptr;
    TCategoryDragTree* cbAssGroup_ = nullptr;
    TCategoryDragTree* cbAvGroup_ = nullptr;
    QCheckBox* c1_ = nullptr;
    QAction* add_ = nullptr;
    QAction* remove_ = nullptr;
    QAction* addNew_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* saveAsTemplate_ = nullptr;
    QAction* readFromTemplate_ = nullptr;
    QAction* removeAll_ = nullptr;
};

}  // namespace kairon
