#pragma once
// The log cursor's records on the bus: rLogRec as (idissss) and rTodoTask
// as (ssiisddi), fields in declaration order, dates as days since
// 1899-12-30 in local time.
#include <QDBusArgument>
#include <QMetaType>

#include "model/LogReader.h"

namespace kairon {

QDBusArgument& operator<<(QDBusArgument& out, const rLogRec& rec);
const QDBusArgument& operator>>(const QDBusArgument& in, rLogRec& rec);
QDBusArgument& operator<<(QDBusArgument& out, const rTodoTask& task);
const QDBusArgument& operator>>(const QDBusArgument& in, rTodoTask& task);

// Registers both records with QtDBus; call before the first use.
void RegisterAutomationTypes();

}  // namespace kairon

Q_DECLARE_METATYPE(kairon::rLogRec)
Q_DECLARE_METATYPE(kairon::rTodoTask)
