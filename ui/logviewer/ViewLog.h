#pragma once
// "Applications log": every record of the open project's log, one row each,
// coloured by its to-do task and by whether it is bad, with the repair that
// empties the bad ones. It runs modally inside the indicator's configuration
// mode, so nothing is appended while it is open; the row count is taken on
// the first show and kept. Another program may still cut the log: each paint
// of the list measures it first, so every row past the new end shows empty,
// also one painted before the cut whose pixels the list would keep.
#include <QString>

#include <functional>

#include "ui/kit/ConfigModeHooks.h"
#include "ui/kit/Forms.h"

class QFrame;
class QLabel;
class QTreeView;

namespace kairon {

class TLog;
class TLogViewModel;

struct TViewLogHost {
    TConfigModeHooks ConfigMode;
    // Caption, text, key, Yes-default, stay-on-top; the answer.
    std::function<int(const QString&, const QString&, const QString&, bool, bool)> AskQuestion;
};

class TfViewLog final : public KDialog {
    Q_OBJECT
public:
    TfViewLog(TLog& log, TViewLogHost host, QWidget* parent = nullptr);

    // Shows the viewer modally inside configuration mode; the modal result.
    int Execute();
    // "Delete bad records".
    void Repair();

    TLogViewModel& Model() { return *model_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    void ShowSelectedTask();

    TLog& log_;
    TViewLogHost host_;
    TLogViewModel* model_;
    QTreeView* lv_;
    QFrame* comment_;
    QLabel* m1_;
    bool filled_ = false;
};

}  // namespace kairon
