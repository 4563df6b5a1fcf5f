#pragma once
// The kernel's scheduling state of a process or thread ('R' running, 'S'
// asleep, 'Z' ended but not reaped...; '?' when there is none), from
// /proc/<id>/stat. A test shows with it that a waiter is parked in its wait,
// instead of sleeping and hoping it got there.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/types.h>

namespace kairon {

inline char TaskState(pid_t task) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(task));
    if (task <= 0 || !stat.open(QIODevice::ReadOnly)) return '?';
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');  // the command name may hold anything
    return close >= 0 && close + 2 < line.size() ? line[close + 2] : '?';
}

}  // namespace kairon
