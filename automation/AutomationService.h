#pragma once
// The automation service "com.quenmark.Kairon" on a D-Bus connection: other
// programs of the same user read the open project's log through the shared
// cursor and start the export. Objects live on the thread that starts the
// service (the interface thread), so calls arrive through its event loop.
//
// Clients: every caller's bus name is watched; when the last one has left
// the bus, LastClientGone is emitted (a program started by the bus for a
// client ends then).
#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

#include "automation/PeerCheck.h"

class QDBusServiceWatcher;

namespace kairon {

class IExportRunner;
class ILogSource;
class TAppObject;
class TLogReader;
class TLogReaderObject;

class TAutomationService : public QObject {
    Q_OBJECT
public:
    // Source and Reader (the program's shared cursor) must outlive the
    // service. Callers are checked against the user the program runs as.
    TAutomationService(const QDBusConnection& connection, const ILogSource& source,
                       TLogReader& reader, QObject* parent = nullptr);
    // Unregisters the objects and gives the name up; exports still held
    // are answered with an error.
    ~TAutomationService() override;

    // Registers /App and /LogReader and claims the service name. False, with
    // the reason in Error, when the bus refused either.
    bool Start(QString* error = nullptr);

    void SetPeerCheck(TPeerCheck check) { peerCheck_ = std::move(check); }
    // Exports with the dialog wait from now until SetExportRunner: the
    // program's dialog needs its windows, which come after the service.
    void HoldDialogExports() { holdDialogExports_ = true; }
    // The start waits for the user for as long as the user likes, so a
    // client would wait without end: until SetExportRunner, exports with the
    // dialog (those held so far too) are answered at once with an error
    // that gives Reason.
    void RefuseDialogExports(const QString& reason);
    // The dialog for ConvertToMDBwithGUI; the exports held so far start.
    // Without one (no window system) that call exports as ConvertToMDB
    // does. Not owned.
    void SetExportRunner(IExportRunner* runner);
    // Answers Call, a ConvertToMDBwithGUI, with the export into Name once
    // that can run, from the event loop (never inside the bus's dispatch).
    void ExportWithDialog(const QDBusMessage& call, const QString& name);
    int HeldDialogExports() const { return static_cast<int>(heldExports_.size()); }

    const ILogSource& Source() const { return source_; }
    TLogReader& Reader() { return reader_; }
    IExportRunner* ExportRunner() const { return exportRunner_; }
    const TPeerCheck& PeerCheck() const { return peerCheck_; }
    int ClientCount() const { return static_cast<int>(clients_.size()); }
    // Remembers Sender as a client and watches for it to leave.
    void NoteClient(const QString& sender);

signals:
    void LastClientGone();

private:
    struct THeldExport {
        QDBusMessage call;
        QString name;
    };
    void ClientLeft(const QString& sender);
    void RunDialogExport(const QDBusMessage& call, const QString& name);

    QDBusConnection connection_;
    const ILogSource& source_;
    TLogReader& reader_;
    TPeerCheck peerCheck_;
    IExportRunner* exportRunner_ = nullptr;
    bool holdDialogExports_ = false;
    QString refusalReason_;  // exports with the dialog are refused while set
    QList<THeldExport> heldExports_;
    std::unique_ptr<TAppObject> app_;
    std::unique_ptr<TLogReaderObject> logReader_;
    QDBusServiceWatcher* watcher_;
    QSet<QString> clients_;
    bool registered_ = false;
};

}  // namespace kairon
