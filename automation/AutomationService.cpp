/*
 * Implements the automation service. The constructor builds the peer check from the bus's user id
 * for each sender, creates both exported objects, and sets up a watcher that reports when callers
 * leave the bus. Start registers the objects and then claims the name. Dialog exports pass through
 * ExportWithDialog, which refuses them, holds them in heldExports_, or queues them onto the event
 * loop. Held calls are replayed by RefuseDialogExports or SetExportRunner, or answered with an
 * error by the destructor. Admitted callers are collected in clients_, and LastClientGone is
 * emitted when that set empties.
 */
#include "automation/AutomationService.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QMetaObject>

#include <exception>
#include <utility>

#include <unistd.h>

#include "automation/AutomationObjects.h"
#include "automation/DBusNames.h"
#include "automation/DBusTypes.h"
#include "automation/ExportRunner.h"
#include "automation/LogExport.h"

namespace kairon {

namespace {

// Asks the bus daemon for the sender's user id and compares it with this process's uid. A missing
// bus interface or a failed lookup gives nullopt, which the peer check refuses.
TPeerCheck BusPeerCheck(const QDBusConnection& connection) {
    return TPeerCheck(
        [connection](const QString& sender) -> std::optional<unsigned> {
            QDBusConnectionInterface* bus = connection.interface();
            if (bus == nullptr) return std::nullopt;
            const QDBusReply<uint> uid = bus->serviceUid(sender);
            if (!uid.isValid()) return std::nullopt;
            return uid.value();
        },
        static_cast<unsigned>(getuid()));
}

}  // namespace

TAutomationService::TAutomationService(const QDBusConnection& connection, const ILogSource& source,
                                       TLogReader& reader, QObject* parent)
    : QObject(parent),
      connection_(connection),
      source_(source),
      reader_(reader),
      peerCheck_(BusPeerCheck(connection)),
      app_(std::make_unique<TAppObject>(*this)),
      logReader_(std::make_unique<TLogReaderObject>(*this)),
      watcher_(new QDBusServiceWatcher(this)) {
    // Registers the record types for marshalling here, before Start exports any method that
    // returns them.
    RegisterAutomationTypes();
    watcher_->setConnection(connection_);
    // Only names leaving the bus matter. serviceUnregistered fires for each watched client name
    // that goes away.
    watcher_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
            &TAutomationService::ClientLeft);
}

TAutomationService::~TAutomationService() {
    // Every held call is answered before the objects go away, so no waiting client is left without
    // a reply.
    for (const THeldExport& held : heldExports_)
        connection_.send(held.call.createErrorReply(
            dbus::kErrorFailed, QStringLiteral("The program ended before the export could start.")));
    if (!registered_) return;
    connection_.unregisterService(dbus::kServiceName);
    connection_.unregisterObject(dbus::kAppPath);
    connection_.unregisterObject(dbus::kLogReaderPath);
}

bool TAutomationService::Start(QString* error) {
    const auto fail = [&](const QString& reason) {
        if (error != nullptr) *error = reason;
        return false;
    };
    if (!connection_.isConnected()) return fail("No connection to the session bus.");
    // The flag is set before any registration, so a Start that fails halfway still has its partial
    // registrations undone by the destructor.
    registered_ = true;
    const auto options = QDBusConnection::ExportScriptableSlots;
    if (!connection_.registerObject(dbus::kAppPath, app_.get(), options) ||
        !connection_.registerObject(dbus::kLogReaderPath, logReader_.get(), options))
        return fail("The automation objects could not be registered.");
    // Fails when another connection owns the name. The bus may give no message, in which case the
    // fixed text is used.
    if (!connection_.registerService(dbus::kServiceName)) {
        const QString reason = connection_.lastError().message();
        return fail(reason.isEmpty()
                        ? QString("The name %1 belongs to another program.").arg(dbus::kServiceName)
                        : reason);
    }
    return true;
}

void TAutomationService::RefuseDialogExports(const QString& reason) {
    refusalReason_ = reason;
    // std::exchange empties the list before the loop, so calls that ExportWithDialog holds again
    // are added to the fresh list, not to the one being walked.
    for (const THeldExport& held : std::exchange(heldExports_, {}))
        ExportWithDialog(held.call, held.name);
}

void TAutomationService::SetExportRunner(IExportRunner* runner) {
    exportRunner_ = runner;
    // The hold and the refusal are cleared first, so each replayed call reaches the queued path
    // below.
    holdDialogExports_ = false;
    refusalReason_.clear();
    for (const THeldExport& held : std::exchange(heldExports_, {})) ExportWithDialog(held.call, held.name);
}

void TAutomationService::ExportWithDialog(const QDBusMessage& call, const QString& name) {
    // A refusal is checked before the hold, so while a reason is set even new calls are answered
    // at once instead of piling up.
    if (!refusalReason_.isEmpty()) {
        connection_.send(call.createErrorReply(dbus::kErrorFailed, refusalReason_));
        return;
    }
    if (holdDialogExports_) {
        heldExports_.append({call, name});
        return;
    }
    // Queued so the export runs from the event loop after the bus dispatch of this call has
    // returned.
    QMetaObject::invokeMethod(
        this, [this, call, name] { RunDialogExport(call, name); }, Qt::QueuedConnection);
}

void TAutomationService::RunDialogExport(const QDBusMessage& call, const QString& name) {
    QDBusMessage reply;
    try {
        // Without a runner (no window system) the dialog export falls back to the plain
        // ConvertToMDB.
        const TExportResult result = exportRunner_ != nullptr
                                         ? exportRunner_->RunWithDialog(name)
                                         : TLogExport(source_).ConvertToMDB(name);
        // As in ConvertToMDB, zero Converted is the failure case and carries the error text.
        reply = result.Converted != 0 ? call.createReply(result.Converted)
                                      : call.createErrorReply(dbus::kErrorFailed, result.Error);
    } catch (const std::exception& e) {
        reply = call.createErrorReply(dbus::kErrorFailed, QString::fromStdString(e.what()));
    }
    connection_.send(reply);
}

void TAutomationService::NoteClient(const QString& sender) {
    // Empty names are skipped, and so are names already known, so each client is watched only
    // once.
    if (sender.isEmpty() || clients_.contains(sender)) return;
    clients_.insert(sender);
    watcher_->addWatchedService(sender);
}

void TAutomationService::ClientLeft(const QString& sender) {
    // Names this service never noted are ignored, so LastClientGone fires only when a real client
    // leaves.
    if (!clients_.remove(sender)) return;
    watcher_->removeWatchedService(sender);
    if (clients_.isEmpty()) emit LastClientGone();
}

}  // namespace kairon
