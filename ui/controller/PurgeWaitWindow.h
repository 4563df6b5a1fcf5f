#pragma once
// The window shown while the log purge runs: the purge keeps the interface
// thread busy without processing messages, so the window is painted once
// before it starts and tells the user why the program does not answer.
#include <QWidget>

class QLabel;

namespace kairon {

class TfPurgeWait final : public QWidget {
    Q_OBJECT
public:
    TfPurgeWait();

    QLabel* Text;
};

// For SetPurgeWindowHandler: true shows the window and paints it at once,
// false frees it. Interface thread only.
void ShowPurgeWaitWindow(bool shown);

}  // namespace kairon
