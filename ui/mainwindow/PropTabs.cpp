#include "ui/mainwindow/PropTabs.h"

#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "base/RegistryValues.h"
#include "tracking/ConfStore.h"

namespace kairon {

namespace {

const QString kSection = QStringLiteral("Parameters\\MainWindow");
const QString kActivePage = QStringLiteral("ActivePage");

}  // namespace

QPointer<TfrPropTabs>& ActivePropTabs() {
    static QPointer<TfrPropTabs> frame;
    return frame;
}

TfrPropTabs::TfrPropTabs(TConfStore& conf, TPropTabsHost host, QWidget* parent)
    : KFrame(parent),
      conf_(conf),
      host_(std::move(host)),
      pc_(new QTabWidget(this)),
      tabTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("fTabs"));
    pc_->setObjectName(QStringLiteral("PC"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_);
    pc_->addTab(new QWidget(pc_), QStringLiteral("Properties"));
    pc_->addTab(new QWidget(pc_), QStringLiteral("Quick info"));
    pc_->addTab(new QWidget(pc_), QStringLiteral("To-do list"));

    tabTimer_->setObjectName(QStringLiteral("TabTimer"));
    tabTimer_->setSingleShot(true);
    tabTimer_->setInterval(kSettleMs);
    connect(tabTimer_, &QTimer::timeout, this, &TfrPropTabs::TabTimerTick);
    ActivePropTabs() = this;
}

TfrPropTabs::~TfrPropTabs() {
    tabTimer_->stop();
    WriteRegistryValue(kProgramKeyPath, kSection, pc_->currentIndex(), kActivePage);
}

void TfrPropTabs::ShowElement(const QUuid& element) {
    if (element.isNull()) return;
    pending_ = element;
    tabTimer_->start();
}

void TfrPropTabs::Clear() { Forget(); }

void TfrPropTabs::Forget() {
    tabTimer_->stop();
    pending_ = QUuid();
    current_ = QUuid();
}

void TfrPropTabs::CommitChanges() {}

QUuid TfrPropTabs::PageElement() const { return current_; }

QUuid TfrPropTabs::SelectedTask() const { return {}; }

void TfrPropTabs::StopQuickInfo() {}

void TfrPropTabs::TabTimerTick() { current_ = pending_; }

}  // namespace kairon
