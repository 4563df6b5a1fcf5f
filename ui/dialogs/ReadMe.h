#pragma once
// "TMPR - Read this please": two introductory hints shown at start-up,
// before the indicator, until the user ticks "Do not show this window
// again". The box is kept under "Parameters\ReadmeWindow" "CloseWin",
// read on construction and written on destruction, also when not shown.
// Interface thread only.
#include <functional>

#include "ui/kit/Forms.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kairon {

class TInfoPanel;

class TfReadMe final : public KDialog {
    Q_OBJECT
public:
    // RunModal shows the dialog and returns its result (exec by default).
    explicit TfReadMe(std::function<int(QDialog&)> runModal = {}, QWidget* parent = nullptr);
    ~TfReadMe() override;

    // Shows the window modally unless the box is ticked.
    void Execute();
    // Forgets the ticked box, so the window shows at the next start.
    static void ShowAgain();

    QLabel* Panel2;
    TInfoPanel* MainHint1;
    TInfoPanel* MainHint2;
    QWidget* Panel1;
    QCheckBox* c1;
    QPushButton* XPButton1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<int(QDialog&)> runModal_;
};

}  // namespace kairon
