#pragma once
// The rows of the log viewer: one per record of a log, read from the file
// only when the view asks for a cell, so a log of a million records opens as
// fast as an empty one. The row count is set by the owner and stays as set
// while the file changes under it.
//
// A row that can no longer be read (the file shrank) shows its index and
// empty cells; the first such failure is told once, from the event loop,
// because data() runs inside paints and must never throw or open a box.
// Rows are read from the log's block read ahead, which sees a cut made by
// another program only when the file is measured: CheckLogEnd does that, and
// the viewer calls it at each paint. Interface thread only.
#include <QAbstractTableModel>
#include <QColor>

namespace kairon {

class TLog;

// Row backgrounds.
inline const QColor kBadRecordColor = QColor(252, 166, 182);
inline const QColor kFirstOfTaskColor = QColor(178, 240, 255);
inline const QColor kInsideTaskColor = QColor(210, 240, 255);

enum TLogViewColumn { lvcId, lvcStart, lvcProject, lvcApplication, lvcDuration, lvcCount };

class TLogViewModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TLogViewModel(TLog& log, QObject* parent = nullptr);

    void SetRowCount(int rows);
    // Every row is read again (after the file was rewritten in place).
    void RefreshAll();
    // Measures the log; when its end moved within the rows, the rows between
    // the old and the new end are told changed, so that a view paints them
    // anew even where it keeps their old pixels.
    void CheckLogEnd();
    // The ActionItem of the task running when row Row's record began; empty
    // when there is none or the row can't be read.
    QString TaskText(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString Cell(int row, int column) const;
    QVariant Background(int row) const;
    // Runs Body; a failure gives an empty value and is told once.
    template <typename Body>
    auto Guarded(Body&& body) const -> decltype(body());
    void TellReadFailure(const QString& reason) const;

    TLog& log_;
    int rows_ = 0;
    // The rows inside the log when it was last measured.
    int readable_ = 0;
    mutable bool failureTold_ = false;
};

}  // namespace kairon
