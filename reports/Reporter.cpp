/*
 * Runs a report template into a result file and gives the report vocabularies scans over the log,
 * the project list and each project's tasks. MakeReport resets the run, then sets the period and
 * interval and builds the project list. It reads the whole template into memory and parses it into
 * a QSaveFile, which is committed only if parsing returns. Each scan keeps its position in an
 * index field, and the Current accessors read that field, so they are meaningful only inside the
 * matching ForEach call. BeginReport and EndReport move report words in and out of the search
 * order; ended reports are kept until ResetRun frees them.
 */
#include "reports/Reporter.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

#include "base/FileErrors.h"
#include "model/Log.h"
#include "model/PrjElement.h"
#include "model/Project.h"
#include "model/Tasks.h"
#include "platform/RegularFile.h"
#include "reports/ReportTexts.h"

namespace kairon {

TReporter::TReporter(TProject& project, TLog& log)
    : Project(project), Log(log), reporterVocabulary_(std::make_shared<TWordList>(QStringLiteral("wl_Reporter"))) {
    // Init sets the period from the log's first and last record before any vocabulary is plugged
    // in.
    Init();
    Also(reporterVocabulary_);
    Definitions();
    DefineReporterWords();
}

TReporter::~TReporter() {
    reportData_.reset();
    endedReports_.clear();
}

void TReporter::Init() {
    const int count = Log.Count();
    // An empty log gives a period of zero at both ends.
    ReportStart = count > 0 ? ReadRecord(0).StartTime : 0;
    ReportEnd = count > 0 ? ReadRecord(count - 1).StartTime : 0;
    OnProgress = nullptr;
    UsePeriod = false;
    ResultVal = 0;
    progress_ = 0;
    aborted_.store(false);
    SelectedProjects.clear();
}

void TReporter::ResetRun() {
    reportData_.reset();
    endedReports_.clear();
    // Together with Only, Also and Definitions, this brings the search order back to what the
    // constructor built, so no vocabulary of a report begun in an earlier run survives.
    ClearRunState();
    Only();
    Also(reporterVocabulary_);
    Definitions();
    currentRecord_ = TLogRec();
    currentElement_ = nullptr;
}

void TReporter::MakeReport() {
    ResetRun();
    struct CleanUp {
        TReporter& self;
        // The guard's destructor runs on a normal return and on any exception below, so a failed
        // run also leaves no report data, cells or report vocabularies behind.
        ~CleanUp() { self.ResetRun(); }
    } cleanUp{*this};

    // With UsePeriod false, each run takes the period afresh from the current log and overrides
    // any ReportStart and ReportEnd set before.
    if (!UsePeriod) {
        const int count = Log.Count();
        ReportStart = count > 0 ? ReadRecord(0).StartTime : 0;
        ReportEnd = count > 0 ? ReadRecord(count - 1).StartTime : 0;
    }
    // The negated comparison also catches NaN; zero, negative, NaN and infinite intervals all
    // become one hour, 1/24 of a day.
    if (!(Interval > 0) || !std::isfinite(Interval)) Interval = 1.0 / 24;
    BuildProjectList();
    SetProgress(0);
    aborted_.store(false);

    QFile templateFile(TemplateFile);
    QString reason;
    // The template is read whole before the result is opened, so a template that fails to open
    // throws before the result file is touched.
    if (!OpenRegularFileForReading(templateFile, reason)) throw EFOpenError(TemplateFile, reason);
    auto input = std::make_shared<TMemoryStream>(templateFile.readAll());
    templateFile.close();

    QSaveFile resultFile(ResultFile);
    // QSaveFile writes to a temporary file; if commit is never reached, the old result stays in
    // place, which is what keeps the page when parsing throws.
    if (!resultFile.open(QIODevice::WriteOnly)) throw EFCreateError(ResultFile, resultFile.errorString());
    SetInput(input);
    auto output = std::make_shared<TDeviceStream>(resultFile);
    SetOutput(output);
    TextParser();
    output->Flush();
    // The cell count is read before input and output are released; the cells themselves are
    // cleared only by the next ResetRun.
    cellsLeft_ = Depth();
    SetInput(nullptr);
    SetOutput(nullptr);
    if (!resultFile.commit()) throw EFCreateError(ResultFile, resultFile.errorString());
    SetProgress(100);
}

TLogRec TReporter::ReadRecord(int index) const {
    try {
        return Log.Read(index);
    } catch (const ELog& error) {
        // The log shrank under the run: ends the block, not the program.
        throw ETemplateError(QString::fromUtf8(error.what()));
    }
}

void TReporter::ForEachLogRecord(const std::function<void()>& routine) {
    const int count = Log.Count();
    recordIndex_ = 0;
    while (recordIndex_ < count && ReadRecord(recordIndex_).StartTime < ReportStart) ++recordIndex_;
    while (recordIndex_ < count) {
        currentRecord_ = ReadRecord(recordIndex_);
        // Cleared before the end check, so a record past the period never shows up as the current
        // element.
        currentElement_ = nullptr;
        if (currentRecord_.StartTime > ReportEnd) break;
        currentElement_ = currentRecord_.GetElement();
        if (TPrjElement* element = currentElement_) {
            TPrjElement* project = element->GetProject();
            // With UseUnions, the entry's project must be in the selection, so an empty selection
            // passes no record.
            if (!UseUnions || std::find(SelectedProjects.begin(), SelectedProjects.end(), project) !=
                                  SelectedProjects.end())
                routine();
        }
        ++recordIndex_;
        // Progress counts every record passed, skipped ones too: after the first of 5 records it
        // is 1*100/5 = 20. The 64-bit product keeps index*100 from overflowing.
        SetProgress(static_cast<int>(static_cast<int64_t>(recordIndex_) * 100 / count));
        // Abort is checked only after a record, so the record in hand always finishes.
        if (Aborted()) break;
    }
}

TCommentElement* TReporter::CurrentRecordTask() const { return Log.FindTaskFor(currentRecord_); }

void TReporter::BuildProjectList() {
    projectList_.clear();
    if (UseUnions) {
        // With UseUnions, the list is the selection in its own order, with no root added.
        projectList_ = SelectedProjects;
        return;
    }
    TPrjElement* root = Project.GetRoot();
    if (!root) return;
    projectList_.push_back(root);
    std::vector<TPrjElement*> below;
    Project.GetElementChilds(root, below);
    // The root comes first, then only those children that have an Element and are folders or
    // projects.
    for (TPrjElement* node : below) {
        if (node->Element && (node->IsFolder() || node->IsProject())) projectList_.push_back(node);
    }
}

void TReporter::ForEachProject(const std::function<void()>& routine) {
    // Afterwards the index equals the list size, so CurrentProject returns nullptr outside the
    // loop.
    for (projectIndex_ = 0; projectIndex_ < static_cast<int>(projectList_.size()); ++projectIndex_) routine();
}

TPrjElement* TReporter::CurrentProject() const {
    if (projectIndex_ < 0 || projectIndex_ >= static_cast<int>(projectList_.size())) return nullptr;
    return projectList_[static_cast<size_t>(projectIndex_)];
}

void TReporter::ForEachTask(const std::function<void()>& routine) {
    TPrjElement* project = CurrentProject();
    if (!project) return;
    for (taskIndex_ = 0; taskIndex_ < project->Tasks.Count(); ++taskIndex_) {
        const TCommentElement* task = project->Tasks.Items(taskIndex_);
        // Tasks never started (Started <= 0) always pass; tasks that were started pass only within
        // the inclusive period.
        if (task->Started <= 0 || (task->Started >= ReportStart && task->Started <= ReportEnd)) routine();
    }
}

TCommentElement* TReporter::CurrentTask() const {
    TPrjElement* project = CurrentProject();
    // Outside ForEachTask the index may be stale, so a bad index throws instead of reading past
    // the list.
    if (!project || taskIndex_ < 0 || taskIndex_ >= project->Tasks.Count())
        throw EListIndexError(QStringLiteral("List index out of bounds"));
    return project->Tasks.Items(taskIndex_);
}

QString TReporter::FormatPeriodStart(TDateTime start) const { return kairon::FormatPeriodStart(start, Interval); }

bool TReporter::HtmlResult() const {
    // The type is checked first, so an invalid type counts as html and user text gets escaped.
    const QString type = CheckedReportType(ReportType);
    return type.compare(u"html", Qt::CaseInsensitive) == 0 || type.compare(u"htm", Qt::CaseInsensitive) == 0;
}

void TReporter::TypeModelText(const QString& text) {
    TypeText(HtmlResult() ? HtmlEscaped(text) : text);
}

void TReporter::SetProgress(int percent) {
    // Only a change notifies, so the callback hears each percent at most once in a row.
    if (percent == progress_) return;
    progress_ = percent;
    if (OnProgress) OnProgress->ReportProgress(*this, percent);
}

void TReporter::BeginReport(std::unique_ptr<TReportData> data) {
    // Ending first takes the previous report's words out of the search order before the new ones
    // go in.
    EndReport();
    reportData_ = std::move(data);
    Also(reportData_->Words);
}

void TReporter::EndReport() {
    if (!reportData_) return;
    RemoveVocabulary(reportData_->Words.get());
    // Freed when the run ends: the end word itself belongs to these words.
    endedReports_.push_back(std::move(reportData_));
}

}  // namespace kairon
