#pragma once
// The report viewer: picks a report of the catalogue, shows its description
// page and the option panels it asks for, makes it with a progress window
// and shows, prints or hands on the result. It runs modally inside the
// program's configuration mode, on the interface thread; while a report is
// made, its controls are off and it can't be closed.
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

#include "platform/ProgramLauncher.h"
#include "reports/Reporter.h"
#include "ui/export/MDBConvert.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QMenu;
class QPrinter;
class QPushButton;
class QSpinBox;
class QToolButton;
class QUrl;

namespace kairon {

class IReportView;
class TDropDownButton;
class TLog;
class TProject;
class TReportBrowser;
class TReportItem;
class TReportList;
class TfReportProcess;

inline const QString kNotEnoughDataText =
    QStringLiteral("There is not enough data for this report.\nPlease try later.");
// Arguments: why it was not shown (base/OpenTarget.h's words) and the result file.
inline const QString kCantOpenResultText = QStringLiteral(
    "Unable to show the report in an external viewer: %1.\nThe report was stored in a file named "
    "\"%2\"");
// "Open in browser..." after a run that was stopped before any result.
inline const QString kNoResultText =
    QStringLiteral("Unable to show the report in an external viewer: no report was made yet.");

struct TRepBuilderHost {
    TConfigModeHooks ConfigMode;
    // Hands a result page to the desktop's browser, calling OnFailure with
    // the reason when none took it, however late. OpenWithDesktop
    // (base/OpenTarget.h) when not set.
    std::function<void(const QUrl&, std::function<void(TOpenFailure)> onFailure)> OpenUrl;
    // Lets the user pick and set up a printer; false when cancelled. The
    // print dialog when not set.
    std::function<bool(QPrinter&, QWidget* parent)> ChoosePrinter;
};

class TfRepBuilder final : public QDialog, private IReportProgress {
    Q_OBJECT
public:
    // Enters configuration mode and scans TemplatesFolder (ending in "/").
    TfRepBuilder(TProject& project, TLog& log, const QString& templatesFolder, TRepBuilderHost host,
                 QWidget* parent = nullptr);
    // Leaves configuration mode.
    ~TfRepBuilder() override;

    // Prepare, then shows the viewer modally.
    int Execute();
    // Fills the report and project lists and shows the side panel.
    void Prepare();

    // Shows entry Index of the report list: its description page and panels.
    void ShowReport(int index);
    // Stores the panel into the shown report's settings file and the reporter.
    void ApplySettings();
    void ApplyPreset(int tag);
    // Moves the period by its own length, then makes the report.
    void ShiftPeriod(bool back);
    void Make();
    void OpenInBrowser();
    void Print();

    TReportList& ReportList() { return *reportList_; }
    // The report on show; nullptr while none is.
    const TReportItem* ShownItem() const { return shownItem_; }
    const QString& LastResult() const { return lastResult_; }
    IReportView& View();
    bool IsMaking() const { return making_; }
    void ShowSidePanel();
    void HideSidePanel();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReportProgress(TReporter& sender, int percent) override;
    void BuildTopBar();
    QWidget* BuildSidePanel();
    QWidget* BuildPeriodPanel();
    QWidget* BuildResultPanel();
    QWidget* BuildIntervalPanel();
    QWidget* BuildUnionsPanel();
    QWidget* BuildStylePanel();
    void FillReportList();
    void FillProjectList();
    void UpdateEnabled();
    void SetPeriod(const QDate& start, const QDate& end);
    void ChooseEntry(int index);
    void ShowPresetChecks();
    void LoadSettings();
    void SaveSettings();
    // Runs Step; an error goes to the application's error handler.
    void Guarded(const std::function<void()>& step);

    TProject& project_;
    TLog& log_;
    TRepBuilderHost host_;
    std::unique_ptr<TReportList> reportList_;
    TReportItem* shownItem_ = nullptr;
    QString lastResult_;
    std::unique_ptr<TfReportProcess> progressWindow_;
    bool making_ = false;

    TReportBrowser* view_;
    QComboBox* lrep_;
    QToolButton* prevReport_;
    QToolButton* nextReport_;
    QPushButton* make_;
    TDropDownButton* action_;
    QToolButton* sideButton_;
    QCheckBox* autohide_;
    QPushButton* close_;
    QWidget* sidePanel_;
    QWidget* pPeriod_;
    QCheckBox* cbUsePeriod_;
    QDateEdit* dtStart_;
    QDateEdit* dtEnd_;
    QMenu* datePopup_;
    QWidget* pResult_;
    QSpinBox* elRes_;
    QLabel* resCnt_;
    QWidget* pInterval_;
    QSpinBox* eInt_;
    QComboBox* intFmt_;
    QWidget* pUnions_;
    QCheckBox* ckSelUnions_;
    QListWidget* unList_;
    QWidget* pStyle_;
    QComboBox* eStyle_;
};

}  // namespace kairon
