/*
 * Marshals the log cursor's two record types to and from QtDBus arguments, each as one structure,
 * and registers both with the Qt D-Bus type system. The writer and the reader for a type must list
 * the same fields in the same order, because a structure is read back by position.
 */
#include "automation/DBusTypes.h"

#include <QDBusMetaType>

namespace kairon {

QDBusArgument& operator<<(QDBusArgument& out, const rLogRec& rec) {
    out.beginStructure();
    // Adding, removing or reordering a field here changes the structure's signature, so the
    // matching >> below must change with it.
    out << rec.Index << rec.StartTime << rec.Duration << rec.Project << rec.Description
        << rec.FullName << rec.WorkspaceName;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, rLogRec& rec) {
    in.beginStructure();
    in >> rec.Index >> rec.StartTime >> rec.Duration >> rec.Project >> rec.Description >>
        rec.FullName >> rec.WorkspaceName;
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const rTodoTask& task) {
    out.beginStructure();
    out << task.Category << task.ActionItem << task.TaskType << task.Priority << task.Description
        << task.Started << task.Finished << task.Success;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, rTodoTask& task) {
    in.beginStructure();
    in >> task.Category >> task.ActionItem >> task.TaskType >> task.Priority >> task.Description >>
        task.Started >> task.Finished >> task.Success;
    in.endStructure();
    return in;
}

void RegisterAutomationTypes() {
    qDBusRegisterMetaType<rLogRec>();
    qDBusRegisterMetaType<rTodoTask>();
}

}  // namespace kairon
