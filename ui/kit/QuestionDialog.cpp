#include "ui/kit/QuestionDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

#include "base/RegistryValues.h"
#include "platform/settings/SettingsError.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/FormPlacement.h"
#include "ui/kit/Icons.h"
#include "ui/kit/WindowStateStore.h"

namespace kairon {
namespace {

const QString kDialogsSection = QStringLiteral("Dialogs");
const QString kDefaultAnswer = QStringLiteral("DefaultAnswer");
constexpr int kAsk = -1;
// The text box's smallest size; a longer text makes it taller.
constexpr QSize kTextBoxSize{281, 81};
constexpr QSize kClientSize{369, 139};

// The height Text takes in Box at its current width, wrapped as the box
// wraps it: at word boundaries, and inside a word longer than a line.
int TextHeight(const QPlainTextEdit& box, const QString& text) {
    QTextDocument document;
    document.setDefaultFont(box.font());
    document.setDocumentMargin(box.document()->documentMargin());
    QTextOption wrap = document.defaultTextOption();
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrap);
    document.setPlainText(text);
    document.setTextWidth(box.width() - 2 * box.frameWidth());
    // One line more than measured: the box lays its lines out on its own.
    return static_cast<int>(document.size().height()) + box.fontMetrics().lineSpacing() +
           2 * box.frameWidth();
}

QString SectionOf(const QString& key) { return kDialogsSection + u'\\' + key; }

int RememberedAnswer(const QString& key) {
    try {
        return ReadRegistryValue(kProgramKeyPath, SectionOf(key), kAsk, kDefaultAnswer);
    } catch (const SettingsError&) {
        return kAsk;  // binary data: ask, and let a Yes put a readable value back
    }
}

}  // namespace

int TuMsg::AskQuestion(const QString& caption, const QString& text, const QString& key,
                       bool yesDefault, bool stayOnTop) {
    // A copy: the bracket must leave through the pair it entered by.
    const TConfigModeHooks hooks = ControllerConfigMode();
    const TConfigModeScope configMode(hooks);
    TuMsg form;
    return form.Execute(caption, text, key, yesDefault, stayOnTop);
}

void TuMsg::ResetRememberedAnswers() { SettingsStore().RemoveSection(kDialogsSection); }

TuMsg::TuMsg(QWidget* parent)
    : KDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("uMsg"));
    setWindowTitle(QStringLiteral("Message"));

    picture_ = new QLabel(this);
    picture_->setFixedSize(45, 45);
    picture_->setPixmap(QuestionIcon().pixmap(45, 45));
    lMsg_ = new QPlainTextEdit(this);
    lMsg_->setObjectName(QStringLiteral("lMsg"));
    lMsg_->setReadOnly(true);
    lMsg_->setFrameShape(QFrame::NoFrame);
    // A text taller than the box scrolls: the keyboard reaches it too.
    lMsg_->setFocusPolicy(Qt::StrongFocus);
    lMsg_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lMsg_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    lMsg_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lMsg_->setFixedSize(kTextBoxSize);
    QPalette face = lMsg_->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    lMsg_->setPalette(face);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    cShowAg_ = new QCheckBox(QStringLiteral("Don't show this question again"), this);
    cShowAg_->setObjectName(QStringLiteral("cShowAg"));
    yes_ = new QPushButton(QStringLiteral("Yes"), this);
    yes_->setObjectName(QStringLiteral("Yes"));
    no_ = new QPushButton(QStringLiteral("No"), this);
    no_->setObjectName(QStringLiteral("No"));
    yes_->setDefault(true);
    connect(yes_, &QPushButton::clicked, this, [this] { done(kAnswerYes); });
    connect(no_, &QPushButton::clicked, this, [this] { done(kAnswerNo); });

    auto* top = new QHBoxLayout;
    top->addWidget(picture_, 0, Qt::AlignTop);
    top->addWidget(lMsg_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cShowAg_);
    bottom->addStretch(1);
    bottom->addWidget(yes_);
    bottom->addWidget(no_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addLayout(bottom);
    setTabOrder(yes_, no_);
    setTabOrder(no_, cShowAg_);
    setTabOrder(cShowAg_, lMsg_);
    setFixedSize(layout->sizeHint().expandedTo(kClientSize));
    CenterOnPrimaryScreen(*this);
}

void TuMsg::SetText(const QString& text) {
    lMsg_->setPlainText(text);
    // The box grows with the text up to half the screen; beyond that it
    // scrolls.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().height() / 2 : 4 * kTextBoxSize.height();
    lMsg_->setFixedHeight(std::clamp(TextHeight(*lMsg_, text), kTextBoxSize.height(),
                                     std::max(most, kTextBoxSize.height())));
    // The layouts' size hints still hold the old box's height.
    for (QLayout* inner : findChildren<QLayout*>()) inner->invalidate();
    layout()->invalidate();
    setFixedSize(layout()->sizeHint().expandedTo(kClientSize));
    CenterOnPrimaryScreen(*this);
}

int TuMsg::Execute(const QString& caption, const QString& text, const QString& key, bool yesDefault,
                   bool stayOnTop) {
    setWindowTitle(caption);
    SetText(text);
    key_ = key;
    remembered_ = RememberedAnswer(key);
    if (yesDefault && remembered_ == kAnswerNo) remembered_ = kAnswerYes;
    setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
    if (remembered_ != kAsk) return remembered_;

    yes_->setFocus();
    const int result = exec();
    // The answer stands even when it cannot be remembered.
    if (result == kAnswerYes)
        StoreWindowState([this] {
            WriteRegistryValue(kProgramKeyPath, SectionOf(key_),
                               cShowAg_->isChecked() ? kAnswerYes : kAsk, kDefaultAnswer);
        });
    return result;
}

void TuMsg::reject() { done(kAnswerEscape); }

}  // namespace kairon
