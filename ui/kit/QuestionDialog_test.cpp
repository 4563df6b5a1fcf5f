/*
 * Tests TuMsg::AskQuestion against a fake settings store: whether the question shows, what it
 * returns, and what it leaves under DefaultAnswer in "Dialogs\<key>". Because exec blocks inside
 * AskQuestion, a User object polls every 5 ms from the modal loop, finds the dialog and plays the
 * answer. A table of cases covers stored values, the Yes-default flag and each way of leaving the
 * dialog; further tests cover the shown text, key independence, reset and the configuration-mode
 * bracket.
 */
#include "ui/kit/QuestionDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

const QString kKey = QStringLiteral("SelStartComment");
// The section SectionOf builds for kKey: the Dialogs section, a backslash, then the key.
const QString kSection = QStringLiteral("Dialogs\\SelStartComment");
const QString kValue = QStringLiteral("DefaultAnswer");

enum class Action { Yes, No, Escape, Close };

// Plays the user's part when the question shows: ticks the box as told,
// then answers. Notes what it saw, and first runs OnShown while the question
// is up. A window it cannot answer is closed at the deadline, failing the
// test.
class User : public QObject {
public:
    User(Action action, bool tick) : action_(action), tick_(tick) {
        connect(&timer_, &QTimer::timeout, this, &User::Look);
        // The timer fires from the dialog's own modal event loop, which is how the user's part
        // runs while AskQuestion is still blocked in exec.
        timer_.start(5);
    }
    std::function<void()> OnShown;
    bool shown = false;
    bool yesHadFocus = false;
    QString caption;
    QString text;

private:
    void Look() {
        // Closing the dialog at the deadline makes exec return, so a dialog nobody answers fails
        // the test instead of hanging it.
        if (deadline_.hasExpired() && QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a window stayed open";
            QApplication::activeModalWidget()->close();
        }
        auto* dialog = qobject_cast<TuMsg*>(QApplication::activeModalWidget());
        // Only the first sighting acts; later ticks, including those after the answer, do nothing.
        if (dialog == nullptr || shown) return;
        shown = true;
        // Runs before the answer, while the dialog is still modal, so OnShown sees the state
        // during the question.
        if (OnShown) OnShown();
        caption = dialog->windowTitle();
        text = dialog->findChild<QPlainTextEdit*>("lMsg")->toPlainText();
        // Read before the check box and buttons are touched, since those change the focus.
        yesHadFocus = dialog->focusWidget() == dialog->findChild<QPushButton*>("Yes");
        // Set before answering: Execute reads the check box only after exec returns, when storing
        // a Yes.
        dialog->findChild<QCheckBox*>("cShowAg")->setChecked(tick_);
        switch (action_) {
            case Action::Yes: dialog->findChild<QPushButton*>("Yes")->click(); break;
            case Action::No: dialog->findChild<QPushButton*>("No")->click(); break;
            case Action::Escape: {
                // QDialog turns Escape into reject, which TuMsg maps to kAnswerEscape, 2.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(dialog, &esc);
                break;
            }
            case Action::Close: dialog->close(); break;
        }
    }
    Action action_;
    bool tick_;
    QTimer timer_;
    QDeadlineTimer deadline_{kPollDeadline};
};

class QuestionDialogTest : public ::testing::Test {
protected:
    QuestionDialogTest() { TestApplication(); }
    // Clears hooks a test installed, whose lambdas capture that test's locals by reference.
    ~QuestionDialogTest() override { ControllerConfigMode() = {}; }

    // The text holds quotes, %s, %1 and a tag, so any formatting or rich-text reading of it would
    // show up as a changed text.
    static int Ask(const QString& key, bool yesDefault) {
        return TuMsg::AskQuestion("Select an active to-do item", "Start \"50%s %1 <b>\" now ?", key,
                                  yesDefault, false);
    }
    std::optional<QVariant> Stored(const QString& section = kSection) const {
        return settings.Read(section, kValue);
    }

    FakeSettingsStore settings;
    // The tests read back through settings what the dialog writes, so the fake stays in place for
    // the fixture's lifetime.
    ScopedSettingsStore installed{settings};
};

// One row of the answer table: the value stored beforehand, if any; the user's action and tick;
// the expected return; the expected stored text afterwards; and whether the dialog appeared.
struct AnswerCase {
    const char* name;
    std::optional<QVariant> stored;  // before the question
    bool yesDefault;
    Action action;
    bool tick;
    int result;
    std::optional<QString> storedAfter;
    bool shown;
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class QuestionDialogAnswers : public QuestionDialogTest,
                              public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(QuestionDialogAnswers, AnswerAndMemory) {
    const AnswerCase& c = GetParam();
    // WriteRaw stores the value as given, so a row can hold a byte array rather than text.
    if (c.stored) settings.WriteRaw(kSection, kValue, *c.stored);
    User user(c.action, c.tick);

    EXPECT_EQ(Ask(kKey, c.yesDefault), c.result);

    EXPECT_EQ(user.shown, c.shown);
    const std::optional<QVariant> after = Stored();
    // With no expected text, the value must be left exactly as it was, or stay absent.
    if (c.storedAfter) EXPECT_EQ(after, QVariant(*c.storedAfter));
    else if (c.stored) EXPECT_EQ(after, c.stored) << "the stored value changed";
    else EXPECT_FALSE(after.has_value()) << after->toString().toStdString();
}

// A byte array rather than text: reading it raises SettingsError, so RememberedAnswer falls back
// to asking.
const QVariant kBinary = QVariant(QByteArray("\x06\x00", 2));

// Worked rows: "7" stored with yesDefault set becomes 6 in Execute and returns without showing; a
// Yes with the box unticked writes -1, replacing "abc"; No and Escape store nothing even when
// ticked.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionDialogAnswers,
    ::testing::Values(
        AnswerCase{"YesTickedIsRemembered", {}, false, Action::Yes, true, 6, "6", true},
        AnswerCase{"YesUntickedClearsAnOlderValue", QString("abc"), false, Action::Yes, false, 6,
                   "-1", true},
        AnswerCase{"YesUntickedStoresAsk", {}, true, Action::Yes, false, 6, "-1", true},
        AnswerCase{"NoTickedIsNeverRemembered", {}, false, Action::No, true, 7, {}, true},
        AnswerCase{"EscapeStoresNothing", {}, false, Action::Escape, true, 2, {}, true},
        AnswerCase{"WindowManagersCloseIsEscape", {}, false, Action::Close, true, 2, {}, true},
        AnswerCase{"RememberedYes", QString("6"), false, Action::No, false, 6, {}, false},
        AnswerCase{"RememberedNo", QString("7"), false, Action::Yes, false, 7, {}, false},
        AnswerCase{
            "RememberedNoUnderYesDefault", QString("7"), true, Action::No, false, 6, {}, false},
        AnswerCase{"MinusOneAsks", QString("-1"), true, Action::No, false, 7, {}, true},
        AnswerCase{"NotANumberAsks", QString("abc"), false, Action::No, false, 7, {}, true},
        AnswerCase{"BinaryAsks", kBinary, false, Action::No, false, 7, {}, true},
        AnswerCase{"BinaryYesPutsTextBack", kBinary, false, Action::Yes, true, 6, "6", true}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(QuestionDialogTest, ShowsTheTextVerbatimWithYesFocused) {
    User user(Action::No, false);
    Ask(kKey, true);
    ASSERT_TRUE(user.shown);
    EXPECT_EQ(user.caption, "Select an active to-do item");
    EXPECT_EQ(user.text, "Start \"50%s %1 <b>\" now ?");
    EXPECT_TRUE(user.yesHadFocus);
}

// Only SelStartComment has a remembered Yes; SelChangeComment's own section is empty, so it asks
// and returns No, 7.
TEST_F(QuestionDialogTest, KeysAreIndependent) {
    settings.WriteString(kSection, kValue, "6");
    User user(Action::No, false);
    EXPECT_EQ(Ask("SelChangeComment", true), 7);
    EXPECT_TRUE(user.shown);
}

TEST_F(QuestionDialogTest, AfterAResetEveryQuestionAsksAgain) {
    settings.WriteString(kSection, kValue, "6");
    settings.WriteString("Dialogs\\DeleteComment", kValue, "6");
    // A value outside the Dialogs section, which the reset must leave alone.
    settings.WriteString("Main", "NotShowApplyChages", "1");
    TuMsg::ResetRememberedAnswers();

    // Both previously remembered keys now show the question and take the No.
    for (const QString& key : {kKey, QStringLiteral("DeleteComment")}) {
        User user(Action::No, false);
        EXPECT_EQ(Ask(key, true), 7);
        EXPECT_TRUE(user.shown) << key.toStdString();
    }
    EXPECT_TRUE(settings.Contains("Main", "NotShowApplyChages"));
}

// The bracket holds for a remembered answer too, and for every outcome.
TEST_F(QuestionDialogTest, EveryQuestionIsBracketed) {
    int entered = 0;
    int left = 0;
    int depthWhileShown = -1;
    ControllerConfigMode() = {[&] { ++entered; }, [&] { ++left; }};
    {
        User user(Action::Escape, false);
        user.OnShown = [&] { depthWhileShown = entered - left; };
        Ask(kKey, false);
    }
    // A remembered Yes: the second question returns 6 without showing, yet still enters and leaves
    // the bracket.
    settings.WriteString(kSection, kValue, "6");
    User user(Action::No, false);
    EXPECT_EQ(Ask(kKey, false), 6);
    // Two questions, one shown and one answered from memory, give two entries and two exits; depth
    // 1 while shown means exactly one bracket was open.
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(depthWhileShown, 1);
}

}  // namespace
}  // namespace kairon
