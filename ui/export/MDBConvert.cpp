/*
 * A modal export dialog with a caption and a progress bar. The constructor refuses a second live
 * instance through a static count that the destructor lowers again. Execute holds configuration
 * mode for the whole modal run, queues StartExport and enters exec(). StartExport runs the export
 * on this thread, and its progress callback pumps events so the window keeps repainting. While
 * running_ is set, Esc and close requests that arrive through those pumped events are turned away;
 * StartExport's final accept() ends exec().
 */
#include "ui/export/MDBConvert.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>

#include <stdexcept>

#include "automation/ExportSession.h"
#include "base/UserMessages.h"
#include "ui/kit/FormPlacement.h"

namespace kairon {

namespace {

const char* const kTitle = "Export the log file to SQLite database";

}  // namespace

TfMDBConvert::TfMDBConvert(const ILogSource& source, TConfigModeHooks configMode, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      source_(source),
      configMode_(std::move(configMode)) {
    // Thrown before the count rises: a constructor that throws runs no destructor, so the count
    // stays balanced.
    if (instances_ > 0) throw std::runtime_error(kSecondExportSessionText);
    ++instances_;
    setObjectName("fMDBConvert");
    setWindowTitle(kTitle);
    setFixedSize(427, 78);
    cap_ = new QLabel(this);
    cap_->setObjectName("cap");
    cap_->setGeometry(8, 12, 409, 20);
    pb_ = new QProgressBar(this);
    pb_->setObjectName("PB");
    pb_->setGeometry(8, 40, 409, 25);
    pb_->setRange(0, 100);
    CenterOnPrimaryScreen(*this);
}

TfMDBConvert::~TfMDBConvert() { --instances_; }

TExportResult TfMDBConvert::Execute(const QString& name) {
    // The scope enters configuration mode here and leaves it when Execute returns, so the export
    // and any message it shows both run inside one bracket.
    const TConfigModeScope configMode(configMode_);
    name_ = name;
    cap_->clear();
    // Queued so that the export starts only once exec() has shown the dialog and is running its
    // event loop.
    QMetaObject::invokeMethod(this, &TfMDBConvert::StartExport, Qt::QueuedConnection);
    exec();
    return result_;
}

void TfMDBConvert::StartExport() {
    // A window manager may refuse to give the focus away; that is fine.
    raise();
    activateWindow();
    running_ = true;
    result_ = TLogExport(source_, [this](int min, int max, int position, const QString& caption) {
                  UpdateProgress(min, max, position, caption);
              }).ConvertToMDB(name_);
    running_ = false;
    // A count of 0 means the export failed and shows its error; skipped rows are reported only for
    // an export that did convert.
    if (result_.Converted == 0) {
        UserMessages().Show(MessageKind::Error, kTitle, result_.Error);
    } else if (result_.SkippedRows > 0) {
        UserMessages().Show(
            MessageKind::Warning, kTitle,
            QString("%1 log records could not be written to the database and were skipped.")
                .arg(result_.SkippedRows));
    }
    accept();
}

void TfMDBConvert::UpdateProgress(int min, int max, int position, const QString& caption) {
    // An empty range shows an empty bar: Qt would show a busy bar, which
    // animates without end, also under a message box waiting for the user.
    pb_->setRange(min, std::max(min + 1, max));
    pb_->setValue(position);
    if (!caption.isEmpty()) cap_->setText(caption);
    // Pumped events can include Esc or a close request, which reject() and closeEvent() ignore
    // while running_ is set.
    QCoreApplication::processEvents();
}

void TfMDBConvert::reject() {
    // Outside an export the dialog closes normally; during one, only the accept() at the end of
    // StartExport closes it.
    if (!running_) QDialog::reject();
}

void TfMDBConvert::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace kairon
