/*
 * A small fixed-size progress dialog shown while a report is made. Its bar takes percentages
 * through ShowProgress, and its Stop button asks the TReporter to abort. The reporter is held by
 * reference and must outlive the dialog.
 */
#include "ui/reportviewer/ReportProcess.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

#include "reports/Reporter.h"
#include "ui/kit/FormPlacement.h"

namespace kairon {

TfReportProcess::TfReportProcess(TReporter& reporter, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      reporter_(reporter) {
    setObjectName(QStringLiteral("fReportProcess"));
    setWindowTitle(kReportProcessCaption);
    setFixedSize(318, 110);
    lab_ = new QLabel(QStringLiteral("Please wait while the report is being created..."), this);
    lab_->setObjectName(QStringLiteral("lab"));
    lab_->setGeometry(12, 10, 294, 18);
    bRepProgress_ = new QProgressBar(this);
    bRepProgress_->setObjectName(QStringLiteral("bRepProgress"));
    bRepProgress_->setGeometry(12, 36, 294, 22);
    bRepProgress_->setRange(0, 100);
    bRepProgress_->setValue(0);
    stop_ = new QPushButton(QStringLiteral("Stop"), this);
    // Tests look up Stop by this object name, Button2.
    stop_->setObjectName(QStringLiteral("Button2"));
    stop_->setGeometry(119, 70, 80, 28);
    connect(stop_, &QPushButton::clicked, this, [this] { reporter_.Abort(); });
    CenterOnPrimaryScreen(*this);
}

void TfReportProcess::ShowProgress(int percent) {
    // Out-of-range percentages are clamped to 0..100 for the bar.
    bRepProgress_->setValue(std::clamp(percent, 0, 100));
    // From 100 on, the label changes and Stop is disabled; nothing here enables it again.
    if (percent >= 100) {
        lab_->setText(QStringLiteral("Please wait..."));
        stop_->setEnabled(false);
    }
}

}  // namespace kairon
