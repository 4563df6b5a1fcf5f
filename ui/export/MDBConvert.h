#pragma once
// The export dialog: a small tool window with a caption line and a progress
// bar that runs one export of the open project's log into an SQLite
// database, modally, inside configuration mode. Only one exists at a time.
// While the export runs, Esc and closing are ignored; an error goes to the
// user's messages and then the dialog closes.
#include <QDialog>
#include <QString>

#include "automation/LogExport.h"
#include "ui/kit/ConfigModeHooks.h"

class QLabel;
class QProgressBar;

namespace kairon {

class ILogSource;

class TfMDBConvert : public QDialog {
    Q_OBJECT
public:
    // Raises std::runtime_error "Unable to initialize the second session
    // with MDBConvert engine" when another instance exists.
    TfMDBConvert(const ILogSource& source, TConfigModeHooks configMode, QWidget* parent = nullptr);
    ~TfMDBConvert() override;

    // Exports into Name (".sqlite" is added) and returns when the dialog has
    // closed.
    TExportResult Execute(const QString& name);
    // The export's progress handler: shows the range, the position and a
    // caption (an empty one keeps the shown caption), then lets the window
    // repaint.
    void UpdateProgress(int min, int max, int position, const QString& caption);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StartExport();

    static inline int instances_ = 0;
    const ILogSource& source_;
    TConfigModeHooks configMode_;
    QLabel* cap_;
    QProgressBar* pb_;
    QString name_;
    bool running_ = false;
    TExportResult result_;
};

}  // namespace kairon
