/*
 * Implements the D-Bus methods of /App and /LogReader on top of TAutomationService. Every call
 * first goes through AdmitCall, which checks the sender against the service's peer check and
 * records admitted senders as clients. The reader methods run the shared cursor inside Guarded,
 * which turns an exception into a Failed error reply. The dialog export hands its message to the
 * service and answers later.
 */
#include "automation/AutomationObjects.h"

#include <QDBusMessage>

#include <exception>

#include "automation/AutomationService.h"
#include "automation/DBusNames.h"
#include "automation/LogExport.h"
#include "base/FileNames.h"
#include "model/LogReader.h"

namespace kairon {

namespace {

const QString kAccessDeniedText =
    QStringLiteral("Access denied: the caller runs as another user.");

// A refused caller gets an AccessDenied reply and is never noted, so it is not counted as a client
// and is not watched.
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
    // When an error reply has already been sent, it takes the place of this default value, which
    // is then never delivered.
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
    // Guarded needs a value to return, so this void body returns a placeholder bool.
    Guarded<bool>([&] {
        service_.Reader().SeekDate(Date);
        return true;
    });
}

int TLogReaderObject::ConvertToMDB(const QString& AccessDBName) {
    return Guarded<int>([&] {
        const TExportResult result = TLogExport(service_.Source()).ConvertToMDB(AccessDBName);
        // Zero Converted means failure, and the error text goes back as a Failed reply. On success
        // the count is returned, which the tests show as -1.
        if (result.Converted == 0) sendErrorReply(dbus::kErrorFailed, result.Error);
        return result.Converted;
    });
}

int TLogReaderObject::ConvertToMDBwithGUI(const QString& AccessDBName) {
    if (!Admit()) return 0;
    // The reply follows when the export is done.
    setDelayedReply(true);
    // The extension is dropped before exporting, so "b.mdb" becomes "b", and the export then works
    // on "b.sqlite".
    service_.ExportWithDialog(message(), RemoveFileExt(AccessDBName));
    return 0;
}

}  // namespace kairon
