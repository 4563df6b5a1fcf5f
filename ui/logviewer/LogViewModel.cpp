/*
 * A table model over a TLog that reads a record only when one of its cells, tooltips or
 * backgrounds is asked for. Each read goes through Guarded, which turns an exception into an empty
 * value and tells the first failure once, posted to the event loop. The owner sets the row count;
 * CheckLogEnd measures the log and marks changed the rows between its old and new readable end,
 * and RefreshAll marks every row changed.
 */
#include "ui/logviewer/LogViewModel.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Clock.h"
#include "base/Durations.h"
#include "base/FixedFormats.h"
#include "base/UserMessages.h"
#include "model/Log.h"
#include "model/PrjElement.h"
#include "model/Tasks.h"
#include "tracking/ProductInfo.h"

namespace kairon {

namespace {

QString ShowAsOf(const TPrjElement* element) { return element ? element->GetShowAs() : QString(); }

}  // namespace

TLogViewModel::TLogViewModel(TLog& log, QObject* parent) : QAbstractTableModel(parent), log_(log) {}

void TLogViewModel::SetRowCount(int rows) {
    beginResetModel();
    // A negative count gives an empty table, and every row counts as readable until the log is
    // next measured.
    rows_ = std::max(rows, 0);
    readable_ = rows_;
    endResetModel();
}

void TLogViewModel::CheckLogEnd() {
    // A failed count gives 0, so every row counts as unreadable; the clamp keeps growth past the
    // set rows from marking any. With 1000 rows, readable falling from 1000 to 10 marks rows 10 to
    // 999 changed.
    const int readable = std::clamp(Guarded([&] { return log_.Count(); }), 0, rows_);
    if (readable == readable_) return;
    const int first = std::min(readable, readable_);
    const int last = std::max(readable, readable_) - 1;
    readable_ = readable;
    emit dataChanged(index(first, 0), index(last, lvcCount - 1));
}

void TLogViewModel::RefreshAll() {
    // An empty table has nothing to mark, and index(-1, 0) would be invalid.
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, lvcCount - 1));
}

int TLogViewModel::rowCount(const QModelIndex& parent) const {
    // A flat table: an item under a valid parent has no children.
    return parent.isValid() ? 0 : rows_;
}

int TLogViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : lvcCount;
}

QVariant TLogViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const captions[lvcCount] = {"ID", "Start", "Project", "Application",
                                                   "Duration"};
    // A section outside the columns gets no caption.
    return section >= 0 && section < lvcCount ? QString::fromLatin1(captions[section]) : QVariant();
}

QVariant TLogViewModel::data(const QModelIndex& index, int role) const {
    // Rows are bounded by the set count, not by the log, so a row past the log's end still reaches
    // the guarded read.
    if (!index.isValid() || index.row() >= rows_) return {};
    if (role == Qt::DisplayRole) {
        // The ID is the row's index and is made without reading the file, so it shows even on a
        // row that cannot be read.
        if (index.column() == lvcId) return QString::number(index.row());
        return Guarded([&] { return Cell(index.row(), index.column()); });
    }
    // A long name is elided in its column; the tooltip holds it whole.
    if (role == Qt::ToolTipRole &&
        (index.column() == lvcProject || index.column() == lvcApplication))
        return Guarded([&] { return Cell(index.row(), index.column()); });
    if (role == Qt::BackgroundRole) return Guarded([&] { return Background(index.row()); });
    return {};
}

QString TLogViewModel::Cell(int row, int column) const {
    const TLogRec rec = log_.Read(row);
    const TPrjElement* element = rec.GetElement();
    // A record whose element is missing shows "Unknown app" in the project column and empty cells
    // elsewhere.
    if (element == nullptr) return column == lvcProject ? QStringLiteral("Unknown app") : QString();
    switch (column) {
        case lvcStart:
            // A damaged start is no date at all.
            return std::isfinite(rec.StartTime) ? DateTimeToStrDef(QString(), rec.StartTime)
                                                : QString();
        // Empty when the element has no project above it.
        case lvcProject: return ShowAsOf(element->GetProject());
        case lvcApplication: return element->GetShowAs();
        case lvcDuration: return SecondsToStr(rec.Duration, true);
        default: return {};
    }
}

QVariant TLogViewModel::Background(int row) const {
    const TLogRec rec = log_.Read(row);
    if (rec.GetElement() == nullptr) return {};
    // A bad record is coloured as bad even inside a task.
    if (TLog::IsBadRecord(rec, Now())) return kBadRecordColor;
    const TCommentElement* task = log_.FindTaskFor(rec);
    // Plain white, not an empty value, which is kept for rows without an element or that cannot be
    // read.
    if (task == nullptr) return QColor(Qt::white);
    const TCommentElement* above = row > 0 ? log_.FindTaskFor(log_.Read(row - 1)) : nullptr;
    // The first row of a run within one task, told by comparing GUIDs with the task of the record
    // above, gets the darker colour; row 0 has nothing above and is always first.
    return above != nullptr && above->GUID == task->GUID ? kInsideTaskColor : kFirstOfTaskColor;
}

QString TLogViewModel::TaskText(int row) const {
    // A row outside the table gives empty text before any read.
    if (row < 0 || row >= rows_) return {};
    return Guarded([&] { return log_.GetTaskActionItem(log_.Read(row)); });
}

template <typename Body>
auto TLogViewModel::Guarded(Body&& body) const -> decltype(body()) {
    try {
        return body();
    } catch (const std::exception& e) {
        TellReadFailure(QString::fromUtf8(e.what()));
    } catch (...) {
        TellReadFailure(QStringLiteral("Unknown exception"));
    }
    return {};
}

void TLogViewModel::TellReadFailure(const QString& reason) const {
    // Mutable, since the const reads call this; set before telling, so each model tells only its
    // first failure.
    if (failureTold_) return;
    failureTold_ = true;
    const QString text =
        QStringLiteral("The log \"%1\" can't be read: %2").arg(log_.FileName(), reason);
    // Queued, so the message is shown from the event loop and not inside the paint that read the
    // row; the text is captured by value, and the const_cast is there because invokeMethod takes a
    // non-const context object.
    QMetaObject::invokeMethod(
        const_cast<TLogViewModel*>(this),
        [text] {
            UserMessages().Show(MessageKind::Warning, QString::fromLatin1(kProductName), text);
        },
        Qt::QueuedConnection);
}

}  // namespace kairon
