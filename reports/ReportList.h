#pragma once
// The catalogue of the reports in the templates folder: one entry per
// "*.ini" file (regular, not hidden), sorted by name. The catalogue is at
// the same time the reporter that runs the chosen report.
#include <QString>
#include <QStringList>

#include <stdexcept>

#include "reports/ReportItem.h"
#include "reports/Reporter.h"

namespace kairon {

class EReportList : public std::runtime_error {
public:
    explicit EReportList(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class TReportList : public TReporter {
public:
    // TemplatesFolder ends with "/".
    TReportList(TProject& project, TLog& log, QString templatesFolder);

    void ScanTemplates();
    int Count() const { return static_cast<int>(baseNames_.size()); }
    const QStringList& BaseNames() const { return baseNames_; }
    // Reads the definition Index into the one shared item and returns it;
    // the item stays valid until the next call. EReportList
    // "Index %d out of range" for a bad index.
    TReportItem& Items(int index);
    // "$result." and the item's checked report type, in the templates folder.
    QString ResultFileFor(const TReportItem& item) const;

private:
    QString templatesFolder_;
    QStringList baseNames_;
    TReportItem sharedItem_;
};

}  // namespace kairon
