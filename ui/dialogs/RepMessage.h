#pragma once
// The question asked when an element moved into a project exists there
// already. The answers are the numbers of TConflictChoice. The entry shown
// when the dialog closes becomes the last choice, whatever closed it, and
// the next dialog opens on it: one value for the program's run, on the
// interface thread, 0 at start. Replace and Replace All, which delete the
// existing element with its recorded time, are never shown first: after
// them the next dialog opens on Merge.
#include <QSize>
#include <QString>

#include "ui/kit/Forms.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kairon {

class TfRepMessage final : public KDialog {
    Q_OBJECT
public:
    static constexpr int kProcess = 1;
    static constexpr int kCancel = 2;

    explicit TfRepMessage(QWidget* parent = nullptr);

    // Runs inside the controller's configuration mode; the chosen entry's
    // number for "Process", else ccCancel.
    int Execute(const QString& message);
    // Shows Message without running: the box grows downwards for a long one.
    void SetMessage(const QString& message);
    // A new dialog shown for Message, for the operations' conflict question.
    static int Ask(const QString& message);

protected:
    void reject() override;

private:
    static constexpr QSize kClientSize{410, 125};

    static int& LastChoice();

    QLabel* picture_;
    QLabel* elCaption_;
    QLabel* actionLabel_;
    QComboBox* cbAction_;
    QPushButton* process_;
    QPushButton* cancel_;
};

}  // namespace kairon
