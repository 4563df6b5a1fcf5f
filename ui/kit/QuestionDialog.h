#pragma once
// The one Yes/No question the user can silence. Each question has a key;
// a Yes given with "Don't show this question again" ticked is remembered
// under [Dialogs] "<key>\DefaultAnswer" of the program's settings, and
// later questions with that key answer it without showing anything.
//
// The stored value is a decimal text: -1 (or missing, not a number, not
// text) asks; 6 answers Yes; 7 answers No, or Yes for a question asked
// with the Yes-default flag. The dialog itself stores only 6 and -1; a 7
// comes from an edited file.
#include <QString>

#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/Forms.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kairon {

class TuMsg final : public KDialog {
    Q_OBJECT
public:
    // The answers, as the caller sees them.
    static constexpr int kAnswerYes = 6;
    static constexpr int kAnswerNo = 7;
    static constexpr int kAnswerEscape = 2;  // Esc, or the window manager's close

    // Asks, or answers from memory, inside the controller's configuration
    // mode (ControllerConfigMode), so tracking pauses also for a remembered
    // answer. Returns one of the answers above.
    static int AskQuestion(const QString& caption, const QString& text, const QString& key,
                           bool yesDefault, bool stayOnTop);
    // Forgets every remembered answer.
    static void ResetRememberedAnswers();

    explicit TuMsg(QWidget* parent = nullptr);

    // The question without the bracket: the remembered answer, or the
    // user's; stores the answer as described above. A failure to store it is
    // told and the answer given all the same (StoreWindowState).
    int Execute(const QString& caption, const QString& text, const QString& key, bool yesDefault,
                bool stayOnTop);
    // Shows Text, the dialog sized to it.
    void SetText(const QString& text);

protected:
    void reject() override;

private:
    QLabel* picture_;
    QPlainTextEdit* lMsg_;
    QCheckBox* cShowAg_;
    QPushButton* yes_;
    QPushButton* no_;
    QString key_;
    int remembered_ = -1;
};

}  // namespace kairon
