#pragma once
// The small progress window of a report run, with Stop. It is a tool window
// of the report viewer, so it takes clicks while the viewer is modal; it
// can't be closed by the user, only stopped.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kairon {

class TReporter;

inline const QString kReportProcessCaption = QStringLiteral("TMPR - Report builder");

class TfReportProcess final : public QDialog {
    Q_OBJECT
public:
    // Stop aborts Reporter's run; Reporter must outlive the window.
    TfReportProcess(TReporter& reporter, QWidget* parent);

    // The bar shows Percent; from 100 on, the label says to wait and Stop is
    // off.
    void ShowProgress(int percent);

protected:
    void reject() override {}

private:
    TReporter& reporter_;
    QLabel* lab_;
    QProgressBar* bRepProgress_;
    QPushButton* stop_;
};

}  // namespace kairon
