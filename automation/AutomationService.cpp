#include "automation/AutomationService.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>

#include <unistd.h>

#include "automation/AutomationObjects.h"
#include "automation/DBusNames.h"
#include "automation/DBusTypes.h"

namespace kairon {

namespace {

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
    RegisterAutomationTypes();
    watcher_->setConnection(connection_);
    watcher_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
            &TAutomationService::ClientLeft);
}

TAutomationService::~TAutomationService() {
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
    registered_ = true;
    const auto options = QDBusConnection::ExportScriptableSlots;
    if (!connection_.registerObject(dbus::kAppPath, app_.get(), options) ||
        !connection_.registerObject(dbus::kLogReaderPath, logReader_.get(), options))
        return fail("The automation objects could not be registered.");
    if (!connection_.registerService(dbus::kServiceName)) {
        const QString reason = connection_.lastError().message();
        return fail(reason.isEmpty()
                        ? QString("The name %1 belongs to another program.").arg(dbus::kServiceName)
                        : reason);
    }
    return true;
}

void TAutomationService::NoteClient(const QString& sender) {
    if (sender.isEmpty() || clients_.contains(sender)) return;
    clients_.insert(sender);
    watcher_->addWatchedService(sender);
}

void TAutomationService::ClientLeft(const QString& sender) {
    if (!clients_.remove(sender)) return;
    watcher_->removeWatchedService(sender);
    if (clients_.isEmpty()) emit LastClientGone();
}

}  // namespace kairon
