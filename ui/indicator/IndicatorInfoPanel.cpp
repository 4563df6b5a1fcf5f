// The indicator's info panel: the time of the application in use, the
// current project and application on a caption coloured by the user's
// activity, the confirmed mark with the move arrow, and the ten-minute
// activity graph beside the project buttons.
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "base/Clock.h"
#include "model/Project.h"
#include "tracking/Variables.h"
#include "ui/indicator/Indicator.h"
#include "ui/indicator/LogGraph.h"
#include "ui/kit/Icons.h"

namespace kairon {

namespace {

// Now() is counted in days here: trunc(Now() * 144) / 144 is the start of the current ten-minute
// slot, and 1 / 144 is one slot.
constexpr double kSlotsPerDay = 144;  // ten-minute slots
// A slot's seconds become a percentage of the slot: 300 seconds gives 300 * 100 / 600 = 50.
constexpr int kSlotSeconds = 600;

}  // namespace

// Builds the dark blue strip: a small "Current : " label, then lCur, which UpdateCaptions fills
// with the active time, then a minimize button. lCur is kept in a member so that later updates can
// reach it.
QWidget* TfIndicator::BuildInfoPanel() {
    auto* pInfo = new QWidget;
    pInfo->setFixedHeight(kInfoHeight);
    SetBackground(pInfo, QColor(0x00, 0x00, 0x80));
    auto* row = new QHBoxLayout(pInfo);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(2);
    QFont small = font();
    small.setPixelSize(10);
    auto* label2 = new QLabel(QStringLiteral("Current : "), pInfo);
    label2->setFont(small);
    SetTextColor(label2, Qt::white);
    lCur = new QLabel(pInfo);
    QFont boldSmall = small;
    boldSmall.setBold(true);
    lCur->setFont(boldSmall);
    lCur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lCur->setToolTip(QStringLiteral("Working in current union"));
    SetTextColor(lCur, QColor(0x00, 0xFF, 0xFF));
    auto* bMin = new QToolButton(pInfo);
    bMin->setAutoRaise(true);
    bMin->setFixedSize(kInfoHeight, kInfoHeight);
    bMin->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    bMin->setToolTip(QStringLiteral("Minimize"));
    // SetHidden(true) returns at once when the data module has no tray, so without a tray this
    // button does nothing.
    connect(bMin, &QToolButton::clicked, this, [this] { SetHidden(true); });
    row->addWidget(label2);
    // lCur gets stretch 1, so it takes the free width, and its right alignment puts the time just
    // beside the button.
    row->addWidget(lCur, 1);
    row->addWidget(bMin);
    // bMin is not passed in, so it gets neither the caption's event filter nor the controller
    // menu.
    MakeCaptionArea({pInfo, label2, lCur});
    return pInfo;
}

// The caption area takes the drags (IndicatorPlacement.cpp), the double
// click for the main window and the controller's menu.
void TfIndicator::MakeCaptionArea(std::initializer_list<QWidget*> parts) {
    // Each part gets the same handling, so a drag or a right click behaves the same on the
    // background as on any label.
    for (QWidget* part : parts) {
        // Mouse tracking lets moves reach the event filter with no button held, which
        // DragByCaption uses to clear dragging_ once the left button is up.
        part->setMouseTracking(true);
        part->installEventFilter(this);
        part->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(part, &QWidget::customContextMenuRequested, this,
                [this, part](const QPoint& at) { PopupControllerMenu(*part, at); });
    }
}

// CapP starts white, and UpdateActivityColor later repaints it by activity. Two centred labels
// take the stretch, and a sunken 20-pixel side frame stacks the confirmed mark over the move
// arrow.
QWidget* TfIndicator::BuildCaptionPanel() {
    CapP = new QWidget;
    CapP->setFixedHeight(kCaptionHeight);
    SetBackground(CapP, Qt::white);
    auto* row = new QHBoxLayout(CapP);
    row->setContentsMargins(2, 1, 1, 1);
    row->setSpacing(1);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    UnionName = new TElidedLabel(CapP);
    QFont bold = font();
    bold.setBold(true);
    UnionName->setFont(bold);
    UnionName->setAlignment(Qt::AlignCenter);
    ElementName = new TElidedLabel(CapP);
    QFont small = font();
    small.setPixelSize(10);
    ElementName->setFont(small);
    ElementName->setAlignment(Qt::AlignCenter);
    texts->addWidget(UnionName);
    texts->addWidget(ElementName);
    row->addLayout(texts, 1);

    auto* panel2 = new QFrame(CapP);
    panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // 20 pixels hold the 18-pixel icon and button plus the layout's 1-pixel margins on each side.
    panel2->setFixedWidth(20);
    auto* side = new QVBoxLayout(panel2);
    side->setContentsMargins(1, 1, 1, 1);
    side->setSpacing(0);
    ConfImg = new QLabel(panel2);
    ConfImg->setPixmap(ConfirmedIcon().pixmap(18, 18));
    ConfImg->setFixedSize(18, 18);
    // Its place is kept while it is hidden, so the arrow below it never moves.
    QSizePolicy keepPlace = ConfImg->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ConfImg->setSizePolicy(keepPlace);
    ConfImg->setToolTip(QStringLiteral("Current project confirmed"));
    auto* sb = new QToolButton(panel2);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setAutoRaise(true);
    sb->setArrowType(Qt::DownArrow);
    sb->setFixedSize(18, 14);
    // The target also becomes the current project (MoveToProject).
    sb->setToolTip(QStringLiteral(
        "Move current association to another project and make that project current"));
    // This is read once, at build time: the arrow stays disabled if the host has no
    // MoveElementToProject callback when the panel is built.
    sb->setEnabled(static_cast<bool>(host_.MoveElementToProject));
    connect(sb, &QToolButton::clicked, this,
            [this, sb] { MoveTo.popup(sb->mapToGlobal(QPoint(0, sb->height()))); });
    side->addWidget(ConfImg);
    side->addWidget(sb);
    row->addWidget(panel2);

    // panel2 and sb are left out, so clicks on the arrow stay with the button.
    MakeCaptionArea({CapP, UnionName, ElementName, ConfImg});
    return CapP;
}

// Two modes. While our own window is active, it shows "MENU SELECTED" with the project's previous
// element, or "test mode" without one, and the confirmed mark always shows. Otherwise it shows the
// active element's time and name and its owner's name, or "Root" when there is no owner.
void TfIndicator::UpdateCaptions() {
    QString time = QStringLiteral(" - ");
    QString projectText;
    QString appText;
    TProject* project = host_.Project();
    if (OwnWindowActive.load()) {
        ConfImg->setVisible(true);
        projectText = QStringLiteral("MENU SELECTED");
        TPrjElement* previous = project ? project->PreviousElement() : nullptr;
        appText = previous ? previous->GetShowAs() : QStringLiteral("test mode");
    } else {
        ConfImg->setVisible(host_.FinderConfirmed());
        projectText = QStringLiteral("Root");
        TPrjElement* active = project ? project->ActiveElement() : nullptr;
        if (!active) {
            host_.UpdateFinder();
            // With no active element, the host's finder is refreshed, and the labels and the
            // caption colour keep their last values.
            return;
        }
        time = active->Information.GetActiveTimeText();
        appText = active->GetShowAs();
        if (TPrjElement* owner = active->GetProject()) projectText = owner->GetShowAs();
    }
    lCur->setText(time);
    UnionName->setText(projectText);
    ElementName->setText(appText);
    // Called last, so the colour follows the same OwnWindowActive reading the texts used.
    UpdateActivityColor();
}

// The state is 1 when the user is active and 2 when not, and 3 overrides both while our own window
// is active. It indexes kActivityColors[state - 1], so state 3 paints index 2. The repaint is
// skipped while the state is unchanged.
void TfIndicator::UpdateActivityColor() {
    int state = host_.ActivityActive() ? 1 : 2;
    if (OwnWindowActive.load()) state = 3;
    if (state == lastActivityState_) return;
    SetBackground(CapP, kActivityColors[state - 1]);
    lastActivityState_ = state;
}

void TfIndicator::UpdateActivityGraph(bool rebuild) {
    // For example, at 10:23, Now() * 144 holds 62.3 slots of the day. It is truncated to 62, which
    // is 10:20, so prev is 10:10, the last completed slot.
    const TDateTime slotStart = std::trunc(Now() * kSlotsPerDay) / kSlotsPerDay;
    const TDateTime prev = slotStart - 1 / kSlotsPerDay;
    if (rebuild) {
        Graph->Layout();
        const int rows = Graph->ValuesCount();
        // Row rows - 1 is prev's slot, and row i lies rows - 1 - i slots before it. With 10 rows,
        // row 7 covers the slot two before prev.
        for (int i = rows - 1; i >= 0; --i) {
            const TDateTime start = prev - (rows - 1 - i) / kSlotsPerDay;
            const int64_t seconds =
                host_.SecondsInPeriod(i != rows - 1, start, start + 1 / kSlotsPerDay);
            Graph->SetValue(i, seconds * 100 / kSlotSeconds);
        }
        return;
    }
    // Both values come from the same arithmetic, so every call within one slot returns here, and a
    // value is appended once per slot.
    if (prev == lastGraphSlot_) return;
    // 450 seconds taken from the host gives 450 * 100 / 600 = 75.
    Graph->AddValue(host_.TakeTotalSeconds() * 100 / kSlotSeconds);
    lastGraphSlot_ = prev;
}

}  // namespace kairon
