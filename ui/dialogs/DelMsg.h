#pragma once
// The question asked before something of the project tree is deleted. Any
// key answers No, so that a key held or typed ahead while the question
// comes up can never delete; only a click on "Yes" does.
//
// The confirmations make one dialog per question, through Ask when one is
// given (tests capture the question there), else through Execute.
#include <QSize>
#include <QString>

#include <functional>

#include "ui/kit/Forms.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kairon {

class TPrjElement;
class TProject;

// Shows Caption and Text and returns true for Yes.
using TDeleteQuestion = std::function<bool(const QString& caption, const QString& text)>;

class TfDelMsg final : public KDialog {
    Q_OBJECT
public:
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;

    explicit TfDelMsg(QWidget* parent = nullptr);

    // Runs the question inside the controller's configuration mode; true
    // exactly for Yes.
    bool Execute(const QString& caption, const QString& text);
    // Shows the question without running it: the box keeps its size for a
    // short text and grows downwards for a longer one.
    void SetQuestion(const QString& caption, const QString& text);

    // Over the top-level items of List, whose data are element GUIDs of
    // Project, in list order. Nothing selected tells the user so and gives
    // false without a question.
    static bool ConfirmDeleteSelected(const QTreeWidget& list, const TProject& project,
                                      const TDeleteQuestion& ask = {});
    // The folder-or-project question for Element.
    static bool ConfirmDeleteElement(const TPrjElement& element, const TDeleteQuestion& ask = {});
    // Raises std::runtime_error "Nothing to delete" when Project has no
    // autogroups.
    static bool ConfirmDeleteAutogroups(const TProject& project, const TDeleteQuestion& ask = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr QSize kClientSize{386, 122};

    QLabel* image_;
    QLabel* msgtext_;
    QPushButton* yes_;
    QPushButton* no_;
};

}  // namespace kairon
