#include "automation/AutomationObjects.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMetaObject>

#include <exception>

#include "automation/AutomationService.h"
#include "automation/DBusNames.h"
#include "automation/ExportRunner.h"
#include "automation/LogExport.h"
#include "base/FileNames.h"
#include "model/LogReader.h"

namespace kairon {

namespace {

const QString kAccessDeniedText =
    QStringLiteral("Access denied: the caller runs as another user.");

bool AdmitCall(TAutomationService& service, const QDBusContext& context) {
    const QString sender = context.message().service();
    if (!service.PeerCheck().Allows(sender)) {
        context.sendErrorReply(dbus::kErrorAccessDenied, kAccessDeniedText);
        return false;
    }
    service.NoteClient(sender);
    return true;
}

}  // namespace

QDBusObjectPath TAppObject::LogReader() {
    if (!AdmitCall(service_, *this)) return {};
    return QDBusObjectPath(dbus::kLogReaderPath);
}

bool TLogReaderObject::Admit() { return AdmitCall(service_, *this); }

template <typename Result, typename Body>
Result TLogReaderObject::Guarded(Body&& body) {
    if (!Admit()) return Result{};
    try {
        return body();
    } catch (const std::exception& e) {
        sendErrorReply(dbus::kErrorFailed, QString::fromStdString(e.what()));
    }
    return Result{};
}

void TLogReaderObject::Seek(int Index) {
    if (Admit()) service_.Reader().Seek(Index);
}

int TLogReaderObject::Count() {
    return Guarded<int>([&] { return service_.Reader().Count(); });
}

rTodoTask TLogReaderObject::CurRecordToDo() {
    return Guarded<rTodoTask>([&] { return service_.Reader().CurRecordToDo(); });
}

rLogRec TLogReaderObject::CurRecord() {
    return Guarded<rLogRec>([&] { return service_.Reader().CurRecord(); });
}

void TLogReaderObject::SeekDate(double Date) {
    Guarded<bool>([&] {
        service_.Reader().SeekDate(Date);
        return true;
    });
}

int TLogReaderObject::ConvertToMDB(const QString& AccessDBName) {
    return Guarded<int>([&] {
        const TExportResult result = TLogExport(service_.Source()).ConvertToMDB(AccessDBName);
        if (result.Converted == 0) sendErrorReply(dbus::kErrorFailed, result.Error);
        return result.Converted;
    });
}

int TLogReaderObject::ConvertToMDBwithGUI(const QString& AccessDBName) {
    if (!Admit()) return 0;
    // The export runs from the event loop, after this call has returned, so
    // the dialog's own loop never runs inside the bus's dispatch; the reply
    // follows when it is done.
    setDelayedReply(true);
    const QDBusMessage call = message();
    QDBusConnection bus = connection();
    const QString name = RemoveFileExt(AccessDBName);
    QMetaObject::invokeMethod(
        this,
        [this, call, bus, name]() mutable {
            QDBusMessage reply;
            try {
                if (IExportRunner* runner = service_.ExportRunner()) {
                    reply = call.createReply(runner->RunWithDialog(name).Converted);
                } else {
                    const TExportResult result = TLogExport(service_.Source()).ConvertToMDB(name);
                    reply = result.Converted != 0
                                ? call.createReply(result.Converted)
                                : call.createErrorReply(dbus::kErrorFailed, result.Error);
                }
            } catch (const std::exception& e) {
                reply = call.createErrorReply(dbus::kErrorFailed, QString::fromStdString(e.what()));
            }
            bus.send(reply);
        },
        Qt::QueuedConnection);
    return 0;
}

}  // namespace kairon
