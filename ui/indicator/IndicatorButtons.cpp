// The indicator's buttons and their menus: a button per project that fits
// the screen with "More projects..." for the rest, the move menu of the
// arrow beside the confirmed mark, the toolbar of the controller's commands
// and the controller's menu on the caption area.
#include <QHBoxLayout>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Assert.h"
#include "model/Project.h"
#include "ui/controller/DataMod.h"
#include "ui/indicator/Indicator.h"
#include "ui/indicator/IndicatorList.h"
#include "ui/indicator/ProjectButtonChoice.h"
#include "ui/kit/Mnemonics.h"

namespace kairon {

namespace {

const char* const kElementIdProperty = "elementId";

}  // namespace

void TfIndicator::BuildMoveToMenus() {
    // Moving the application in use into a project also makes that project
    // current (MoveToProject): the title says so.
    QAction* title = MoveTo.addAction(QStringLiteral("Move to and make current..."));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    MoveTo.addSeparator();
    // A menu of thousands of projects scrolls within the screen.
    MoreProjects.setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));
    connect(&MoreProjects, &QMenu::aboutToShow, this,
            [this] { FillWithMoreProjects(MoreProjects, &TfIndicator::ChooseProject); });
    MoveToMore.setStyleSheet(MoreProjects.styleSheet());
    connect(&MoveToMore, &QMenu::aboutToShow, this,
            [this] { FillWithMoreProjects(MoveToMore, &TfIndicator::MoveToProject); });
}

QWidget* TfIndicator::BuildToolbar() {
    auto* bar = new QWidget;
    bar->setFixedHeight(kToolbarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(5, 0, 0, 0);
    row->setSpacing(0);
    auto addButton = [&](QAction* action, std::initializer_list<QAction*> menuActions) {
        auto* button = new QToolButton(bar);
        button->setAutoRaise(true);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        if (menuActions.size() > 0) {
            auto* menu = new QMenu(button);
            for (QAction* a : menuActions) menu->addAction(a);
            AssignMnemonics(menu->actions());
            menu->setDefaultAction(action);
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        row->addWidget(button);
    };
    addButton(dataMod_.ActionAddTask, {dataMod_.ActionDeleteTask, dataMod_.ActionAddTask});
    row->addSpacing(6);
    addButton(dataMod_.ActionFinishTask, {dataMod_.ActionFinishUnsuccTask,
                                          dataMod_.ActionCancelTasl, dataMod_.ActionFinishTask});
    row->addSpacing(12);
    addButton(dataMod_.MainWin, {});
    addButton(dataMod_.Report, {});
    row->addStretch(1);
    return bar;
}

void TfIndicator::RebuildProjectButtons() {
    ProjectButtons->Clear();
    const QList<QAction*> items = MoveTo.actions();
    for (qsizetype i = 2; i < items.size(); ++i) {
        MoveTo.removeAction(items[i]);
        delete items[i];
    }
    moreProjects_.clear();
    if (TProject* project = host_.Project()) {
        const TPrjElement* current = project->GetCurrentProject();
        const int32_t currentId = current ? current->ID : 0;
        std::vector<int32_t> offered;
        std::unordered_map<int32_t, const TPrjElement*> byId;
        for (int i = 0; i < project->Count(); ++i) {
            const TPrjElement* element = project->Items(i);
            KAIRON_ASSERT(element, "Assertion failure");
            if (!element->IsProject() || !element->Enabled || element->IsAutogroup) continue;
            offered.push_back(element->ID);
            byId[element->ID] = element;
        }
        const int room = ProjectButtonRoom();
        NoteRecentProject(recentProjects_, currentId, room);
        const bool allFit = static_cast<int>(offered.size()) <= room;
        // Without room for all, the last place goes to "More projects".
        const std::vector<int32_t> shown =
            ChooseProjectButtons(offered, currentId, recentProjects_, allFit ? room : room - 1);
        for (int32_t id : shown) AddProjectButton(*byId[id], currentId);
        if (!allFit) {
            const std::unordered_set<int32_t> withButton(shown.begin(), shown.end());
            for (int32_t id : offered)
                if (withButton.count(id) == 0) moreProjects_.push_back({id, byId[id]->GetShowAs()});
            QToolButton* more = ProjectButtons->AddButton(QStringLiteral("More projects..."));
            more->setCheckable(false);
            connect(more, &QToolButton::clicked, this, [this, more] {
                MoreProjects.popup(more->mapToGlobal(QPoint(0, more->height())));
            });
            // The projects without a button stay move targets.
            QAction* moveToMore = MoveTo.addAction(more->text());
            moveToMore->setMenu(&MoveToMore);
            moveToMore->setEnabled(static_cast<bool>(host_.MoveElementToProject));
        }
    }
    UpdateLayout();
    emit ProjectButtonsRebuilt();
}

void TfIndicator::AddProjectButton(const TPrjElement& element, int32_t currentId) {
    const int32_t id = element.ID;
    QToolButton* button = ProjectButtons->AddButton(element.GetShowAs());
    button->setChecked(id == currentId);
    button->setProperty(kElementIdProperty, id);
    connect(button, &QToolButton::clicked, this, [this, id] { ChooseProject(id); });
    QAction* item = MoveTo.addAction(element.GetShowAs());
    item->setData(id);
    item->setEnabled(static_cast<bool>(host_.MoveElementToProject));
    connect(item, &QAction::triggered, this, [this, id] { MoveToProject(id); });
}

void TfIndicator::ChooseProject(int32_t id) {
    pendingProjectId_ = id;
    UpdateWaiter();
}

int TfIndicator::ProjectButtonRoom() const {
    const QScreen* monitor = screen();
    const int screenHeight = monitor ? monitor->availableGeometry().height() : 0;
    // Counted with the to-do list, which may show at any time, and so that
    // the window still fits between the top and bottom edges without docking.
    const int fixed = kCaptionHeight + kInfoHeight + kToDoHeight + kToolbarHeight + kExtraHeight +
                      2 * kDockDistance;
    return std::max((screenHeight - fixed) / kButtonPitch, 1);
}

// Thousands of projects would cost thousands of menu items at every project
// change, so a menu of them is filled only when it opens.
void TfIndicator::FillWithMoreProjects(QMenu& menu, void (TfIndicator::*choose)(int32_t)) {
    menu.clear();
    for (const TMoreProject& project : moreProjects_) {
        const int32_t id = project.Id;
        connect(menu.addAction(project.Caption), &QAction::triggered, this,
                [this, choose, id] { (this->*choose)(id); });
    }
}

void TfIndicator::ApplyPendingProject() {
    const int32_t id = std::exchange(pendingProjectId_, 0);
    TProject* project = host_.Project();
    if (id == 0 || !project) return;
    if (TPrjElement* element = project->FindByID(id)) project->SetCurrentProject(element);
}

void TfIndicator::MoveToProject(int32_t projectId) {
    TProject* project = host_.Project();
    if (!project || !host_.MoveElementToProject) return;
    TPrjElement* target = project->FindByID(projectId);
    TPrjElement* previous = project->PreviousElement();
    if (!target || !previous || previous->GetProject() == target) return;
    TPrjElement* moved = host_.MoveElementToProject(previous, target);
    if (!moved) return;
    if (moved->Parent == target) project->SetCurrentProject(target);
    project->SetActiveElement(moved);
    project->SetActiveElement(nullptr);
}

// Where the right click was, on the part of the caption area that had it.
void TfIndicator::PopupControllerMenu(const QWidget& part, const QPoint& at) {
    dataMod_.TrayMenu.popup(part.mapToGlobal(at));
}

}  // namespace kairon
