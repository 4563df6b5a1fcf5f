#include "ui/dialogs/ReadMe.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "base/RegistryValues.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/InfoPanel.h"

namespace kairon {

namespace {
const QString kSection = QStringLiteral("Parameters\\ReadmeWindow");
const QString kCloseWin = QStringLiteral("CloseWin");
constexpr int kClientWidth = 382;
constexpr int kTitleHeight = 33;
constexpr int kBottomHeight = 38;
// Below this margin over the two bars, both hints are hidden.
constexpr int kHintsGoneMargin = 10;
}  // namespace

TfReadMe::TfReadMe(std::function<int(QDialog&)> runModal, QWidget* parent)
    : KDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), runModal_(std::move(runModal)) {
    if (!runModal_) runModal_ = [](QDialog& dialog) { return dialog.exec(); };
    setObjectName(QStringLiteral("fReadMe"));
    setWindowTitle(QStringLiteral("TMPR - Read this please"));

    Panel2 = new QLabel(QStringLiteral("Please Read This"), this);
    Panel2->setFixedHeight(kTitleHeight);
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setAutoFillBackground(true);
    QPalette white = Panel2->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Panel2->setPalette(white);
    QFont bold = Panel2->font();
    bold.setBold(true);
    Panel2->setFont(bold);

    MainHint1 = MakeHintPanel(this, QStringLiteral("MainHint1"), false);
    MainHint2 = MakeHintPanel(this, QStringLiteral("MainHint2"));

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(kBottomHeight);
    c1 = new QCheckBox(QStringLiteral("Do not show this window again"), Panel1);
    XPButton1 = new QPushButton(QStringLiteral("Continue"), Panel1);
    XPButton1->setDefault(true);
    auto* bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addWidget(c1, 1);
    bottom->addWidget(XPButton1);
    connect(XPButton1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel2);
    layout->addWidget(MainHint1);
    layout->addWidget(MainHint2);
    layout->addWidget(Panel1);
    // The height follows the hints: a hidden hint shrinks the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setFixedWidth(kClientWidth);
    for (TInfoPanel* hint : {MainHint1, MainHint2}) hint->setFixedWidth(kClientWidth);

    c1->setChecked(ReadRegistryValue(kProgramKeyPath, kSection, false, kCloseWin));
}

TfReadMe::~TfReadMe() {
    // Written back on every start, also unshown: the stored value is then
    // known to be the box's, whoever edited the file meanwhile.
    try {
        WriteRegistryValue(kProgramKeyPath, kSection, c1->isChecked(), kCloseWin);
    } catch (const std::exception&) {
        // The settings file is saved again at the end of the run, which tells
        // the user when it cannot be written; telling it twice helps nobody.
    }
}

void TfReadMe::ShowAgain() { SettingsStore().RemoveSection(kSection); }

void TfReadMe::Execute() {
    if (c1->isChecked()) return;
    runModal_(*this);
}

void TfReadMe::resizeEvent(QResizeEvent* event) {
    KDialog::resizeEvent(event);
    if (event->size().height() < kTitleHeight + kBottomHeight + kHintsGoneMargin) reject();
}

}  // namespace kairon
