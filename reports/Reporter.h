#pragma once
// The template interpreter extended for reports: it holds the report
// parameters, knows the project tree and its log, runs one template into
// one result page (MakeReport), and offers the scans the report
// vocabularies build their data with. Interface thread only.
//
// Every run starts and ends clean: the search order is "wl_kernel" and
// "wl_Reporter", no report data, no cells and a project list taken afresh
// from the current selection. Text from the user's data is HTML-escaped in
// html results (TypeModelText); template text never is.
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "model/LogRec.h"
#include "reports/Interpreter.h"
#include "reports/ReportData.h"

namespace kairon {

class TCommentElement;
class TLog;
class TPrjElement;
class TProject;
class TReporter;

// Told of the progress of a run; the viewer's progress window implements it
// and calls Abort on Stop.
class IReportProgress {
public:
    virtual ~IReportProgress() = default;
    virtual void ReportProgress(TReporter& sender, int percent) = 0;
};

class TReporter : public TInterpreter {
public:
    TReporter(TProject& project, TLog& log);
    ~TReporter() override;

    TProject& Project;
    TLog& Log;

    // Report parameters, set before each run.
    std::vector<TPrjElement*> SelectedProjects;
    bool UseUnions = false;
    bool UsePeriod = false;
    TDateTime ReportStart = 0;  // inclusive
    TDateTime ReportEnd = 0;    // inclusive
    TDateTime Interval = 0;     // days; 0 or less becomes one hour
    int32_t ResultVal = 0;
    QString ReportType = QStringLiteral("html");
    QString TemplateFile;
    QString ResultFile;
    IReportProgress* OnProgress = nullptr;

    // Period from the first to the last record, no selection, no callback.
    void Init();
    // Runs TemplateFile into ResultFile, replaced atomically. A template
    // that can't be read, or a result that can't be written, raises the file
    // error and leaves the result file as it was.
    void MakeReport();
    // The cells the last run's template left on the stack.
    int CellsLeftByLastRun() const { return cellsLeft_; }

    // Calls Routine for each record of the period with an entry (and, with
    // UseUnions, whose entry's project is selected), in log order; stops at
    // the first record after ReportEnd or after Abort.
    void ForEachLogRecord(const std::function<void()>& routine);
    // The record in hand of ForEachLogRecord.
    const TLogRec& CurrentRecord() const { return currentRecord_; }
    // The entry of the record in hand; nullptr when it has none.
    TPrjElement* CurrentElement() const { return currentElement_; }
    // The position in the log of the record in hand, counting from 0.
    int RecordIndex() const { return recordIndex_; }
    TCommentElement* CurrentRecordTask() const;
    // The selection, or the root and every folder and project of the tree.
    void ForEachProject(const std::function<void()>& routine);
    TPrjElement* CurrentProject() const;
    // The current project's tasks not started or started within the period.
    void ForEachTask(const std::function<void()>& routine);
    TCommentElement* CurrentTask() const;

    QString FormatPeriodStart(TDateTime start) const;
    // Types text from the user's data whole, HTML-escaped when the result
    // is a page.
    void TypeModelText(const QString& text);
    bool HtmlResult() const;

    void Abort() { aborted_.store(true); }
    bool Aborted() const { return aborted_.load(); }
    int Progress() const { return progress_; }
    void SetProgress(int percent);

    // Makes Data the running report (ending any other) and plugs its words in.
    void BeginReport(std::unique_ptr<TReportData> data);
    // Ends the running report: its words leave the search order.
    void EndReport();
    TReportData* ReportData() const { return reportData_.get(); }
    const std::shared_ptr<TWordList>& ReporterVocabulary() const { return reporterVocabulary_; }

private:
    void DefineReporterWords();
    // Frees the report data and every cell, and resets the search order.
    void ResetRun();
    void BuildProjectList();
    TLogRec ReadRecord(int index) const;

    std::shared_ptr<TWordList> reporterVocabulary_;
    std::unique_ptr<TReportData> reportData_;
    // Reports ended during the run: their words may still be executing.
    std::vector<std::unique_ptr<TReportData>> endedReports_;
    std::vector<TPrjElement*> projectList_;
    int projectIndex_ = 0;
    int taskIndex_ = 0;
    int recordIndex_ = 0;
    TLogRec currentRecord_;
    TPrjElement* currentElement_ = nullptr;
    int progress_ = 0;
    int cellsLeft_ = 0;
    std::atomic<bool> aborted_{false};
};

// The reporter that runs a word of the reporter's vocabularies.
inline TReporter& AsReporter(TInterpreter& interpreter) { return static_cast<TReporter&>(interpreter); }

}  // namespace kairon
