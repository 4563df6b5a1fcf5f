#pragma once
// The two objects of the automation service: /App (IApplication), which
// hands out the log cursor, and /LogReader (ILogReader), the shared cursor
// and the export. Members are methods, so that each can fail with a named
// error whose message is the failure's text.
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>

#include "automation/DBusTypes.h"

namespace kairon {

class TAutomationService;

class TAppObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.quenmark.Kairon.IApplication")
public:
    explicit TAppObject(TAutomationService& service) : service_(service) {}

public slots:
    Q_SCRIPTABLE QDBusObjectPath LogReader();

private:
    TAutomationService& service_;
};

class TLogReaderObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.quenmark.Kairon.ILogReader")
public:
    explicit TLogReaderObject(TAutomationService& service) : service_(service) {}

public slots:
    Q_SCRIPTABLE void Seek(int Index);
    Q_SCRIPTABLE int Count();
    Q_SCRIPTABLE kairon::rTodoTask CurRecordToDo();
    Q_SCRIPTABLE kairon::rLogRec CurRecord();
    Q_SCRIPTABLE void SeekDate(double Date);
    // Exports without a window: -1, or an error carrying the text.
    Q_SCRIPTABLE int ConvertToMDB(const QString& AccessDBName);
    // Exports with the progress dialog; the reply comes when it is done.
    Q_SCRIPTABLE int ConvertToMDBwithGUI(const QString& AccessDBName);

private:
    // False (with the error sent) when the caller is refused.
    bool Admit();
    // Runs Body; an exception becomes an error reply with its text.
    template <typename Result, typename Body>
    Result Guarded(Body&& body);

    TAutomationService& service_;
};

}  // namespace kairon
