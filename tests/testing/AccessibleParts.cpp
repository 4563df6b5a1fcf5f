#include "tests/testing/AccessibleParts.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QProcess>

#include "automation/testing/PrivateBus.h"

namespace kairon {
namespace {

// An accessible object: the bus name of its program and its path.
struct ObjectRef {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectRef& ref) {
    argument.beginStructure();
    argument << ref.service << ref.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectRef& ref) {
    argument.beginStructure();
    argument >> ref.service >> ref.path;
    argument.endStructure();
    return argument;
}

}  // namespace
}  // namespace kairon

Q_DECLARE_METATYPE(kairon::ObjectRef)

namespace kairon {
namespace {

constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
constexpr char kRootPath[] = "/org/a11y/atspi/accessible/root";
constexpr unsigned kStateEnabled = 8;  // AT-SPI state bits
constexpr unsigned kStateSelected = 23;
constexpr unsigned kStateShowing = 25;

QDBusMessage Call(const QDBusConnection& bus, const ObjectRef& object, const char* interface,
                  const char* method, const QVariantList& arguments = {}) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(object.service, object.path.path(),
                                       QString::fromLatin1(interface), QString::fromLatin1(method));
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, 5000);
}

template <typename T>
T Reply(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return T();
    return qdbus_cast<T>(reply.arguments().at(0));
}

// The object's state set: bit N of word N / 32.
bool HasState(const QList<uint>& states, unsigned state) {
    return int(state / 32) < states.size() && (states[int(state / 32)] >> (state % 32) & 1u);
}

QRect ScreenExtents(const QDBusConnection& bus, const ObjectRef& object) {
    const QDBusMessage reply =
        Call(bus, object, "org.a11y.atspi.Component", "GetExtents", {QVariant::fromValue(0u)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    int x = 0, y = 0, width = 0, height = 0;
    const QDBusArgument extents = reply.arguments().at(0).value<QDBusArgument>();
    extents.beginStructure();
    extents >> x >> y >> width >> height;
    extents.endStructure();
    return {x, y, width, height};
}

// Where the X server has the visible window of Pid that the program places
// at Window; an empty rectangle when no window or more than one fits. A
// window of the same size is the one the program means when its own idea
// of the place is out of date.
QRect ServerWindow(qint64 pid, const QRect& window) {
    QList<QRect> sameSize;
    for (const WindowId id : VisibleWindows(pid)) {
        const QRect place = ServerGeometry(id);
        if (place == window) return place;
        if (place.size() == window.size()) sameSize << place;
    }
    return sameSize.size() == 1 ? sameSize.first() : QRect();
}

// The top-level window a part lies in: its object and the place the
// program has it at.
struct TopLevel {
    ObjectRef object;
    QRect place;
};

// Collects the showing objects of Role below Object, depth first, within
// the top-level window Top; a part that does not show hides its children
// too. The program's idea of its window's place may change between the
// reads of the window and of a part (it corrects a window manager's report
// read off the frame): a part read across such a change is left out, for
// the caller's next look.
void Collect(const QDBusConnection& bus, qint64 pid, const ObjectRef& object, TopLevel top,
             unsigned role, const QString& name, QList<AccessiblePart>* found) {
    const auto states = Reply<QList<uint>>(Call(bus, object, kAccessible, "GetState"));
    const bool isRoot = object.path.path() == QLatin1String(kRootPath);
    if (!isRoot && !HasState(states, kStateShowing)) return;
    if (!isRoot && top.place.isNull()) top = {object, ScreenExtents(bus, object)};
    if (Reply<uint>(Call(bus, object, kAccessible, "GetRole")) == role) {
        const QDBusMessage reply = Call(bus, object, "org.freedesktop.DBus.Properties", "Get",
                                        {QString::fromLatin1(kAccessible), QStringLiteral("Name")});
        const QString partName = Reply<QDBusVariant>(reply).variant().toString();
        const QRect place = ScreenExtents(bus, object);
        const QRect server = ServerWindow(pid, top.place);
        if ((name.isNull() || partName == name) && !place.isEmpty() && !server.isEmpty() &&
            ScreenExtents(bus, top.object) == top.place)
            found->append({partName, place.translated(server.topLeft() - top.place.topLeft()),
                           HasState(states, kStateEnabled), HasState(states, kStateSelected)});
    }
    for (const ObjectRef& child :
         Reply<QList<ObjectRef>>(Call(bus, object, kAccessible, "GetChildren")))
        Collect(bus, pid, child, top, role, name, found);
}

}  // namespace

AccessibleDesktop::AccessibleDesktop() = default;

AccessibleDesktop::~AccessibleDesktop() {
    if (!address_.isEmpty()) QDBusConnection::disconnectFromBus(address_);
    if (session_) QDBusConnection::disconnectFromBus(session_->Address());
    if (launcher_.state() != QProcess::NotRunning) {
        launcher_.terminate();
        if (!launcher_.waitForFinished(5000)) launcher_.kill();
        launcher_.waitForFinished(5000);
    }
}

bool AccessibleDesktop::Start() {
    qDBusRegisterMetaType<ObjectRef>();
    qDBusRegisterMetaType<QList<ObjectRef>>();
    try {
        session_ = std::make_unique<PrivateBus>();
    } catch (const std::exception&) {
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session_->Address());
    // Its bus's socket goes there; one left by an earlier run would be in
    // the way.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    launcher_.setProcessEnvironment(env);
    launcher_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher_.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {"--launch-immediately"});
    if (!launcher_.waitForStarted()) return false;
    // A connection's name picks it again: the bus's address names it, so that
    // a later test's bus gets a connection of its own.
    const QDBusConnection session =
        QDBusConnection::connectToBus(session_->Address(), session_->Address());
    const ObjectRef bus{QStringLiteral("org.a11y.Bus"), QDBusObjectPath("/org/a11y/bus")};
    return PollUntil([&] {
               address_ = Reply<QString>(Call(session, bus, "org.a11y.Bus", "GetAddress"));
               return !address_.isEmpty() || launcher_.state() == QProcess::NotRunning;
           }) &&
           !address_.isEmpty();
}

void AccessibleDesktop::Serve(KaironSandbox& sandbox) const {
    sandbox.UseBus(session_->Address());
    // Qt tells its widgets whether or not a screen reader asked for them.
    sandbox.SetEnvironment(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
}

QList<AccessiblePart> AccessibleDesktop::Parts(qint64 pid, PartRole role,
                                               const QString& name) const {
    const QDBusConnection bus = QDBusConnection::connectToBus(address_, address_);
    QList<AccessiblePart> found;
    for (const QString& service : bus.interface()->registeredServiceNames().value()) {
        if (!service.startsWith(u':') || bus.interface()->servicePid(service).value() != pid)
            continue;
        Collect(bus, pid, {service, QDBusObjectPath(kRootPath)}, {}, static_cast<unsigned>(role),
                name, &found);
    }
    return found;
}

AccessiblePart OnePart(const AccessibleDesktop& desktop, const KaironSandbox& sandbox,
                       PartRole role, const QString& name) {
    const QList<AccessiblePart> parts = desktop.Parts(sandbox.ProcessId(), role, name);
    return parts.size() == 1 ? parts.first() : AccessiblePart{};
}

bool WaitForPart(const AccessibleDesktop& desktop, const KaironSandbox& sandbox, PartRole role,
                 const QString& name) {
    return PollUntil([&] { return !OnePart(desktop, sandbox, role, name).place.isEmpty(); });
}

bool WaitForPartGone(const AccessibleDesktop& desktop, const KaironSandbox& sandbox, PartRole role,
                     const QString& name) {
    return PollUntil([&] { return desktop.Parts(sandbox.ProcessId(), role, name).isEmpty(); });
}

bool ClickPart(const AccessibleDesktop& desktop, const KaironSandbox& sandbox, PartRole role,
               const QString& name, int count) {
    AccessiblePart part;
    if (!PollUntil([&] {
            part = OnePart(desktop, sandbox, role, name);
            return !part.place.isEmpty();
        }))
        return false;
    const QPoint centre = part.place.center();
    // No --sync, which waits for ever when the pointer is there already; the
    // server keeps the move before the click.
    return Xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y())}) &&
           Xdotool({"click", "--repeat", QString::number(count), "--delay", "80", "1"});
}

QString DescribeParts(const AccessibleDesktop& desktop, const KaironSandbox& sandbox, PartRole role,
                      const QString& name) {
    const QList<AccessiblePart> parts = desktop.Parts(sandbox.ProcessId(), role, name);
    QStringList places;
    for (const AccessiblePart& part : parts)
        places << QStringLiteral("%1,%2 %3x%4")
                      .arg(part.place.x())
                      .arg(part.place.y())
                      .arg(part.place.width())
                      .arg(part.place.height());
    return QStringLiteral("%1 showing \"%2\"%3%4")
        .arg(parts.size())
        .arg(name, places.isEmpty() ? QString() : QStringLiteral(" at "), places.join(", "));
}

QString CellText(const AccessibleDesktop& desktop, const KaironSandbox& sandbox,
                 const QString& rowCell, const QString& column) {
    const AccessiblePart header = OnePart(desktop, sandbox, PartRole::ColumnHeader, column);
    const AccessiblePart row = OnePart(desktop, sandbox, PartRole::TableCell, rowCell);
    if (header.place.isEmpty() || row.place.isEmpty()) return {};
    for (const AccessiblePart& cell : desktop.Parts(sandbox.ProcessId(), PartRole::TableCell))
        if (cell.place.top() == row.place.top() &&
            header.place.contains(cell.place.center().x(), header.place.center().y()))
            return cell.name;
    return {};
}

}  // namespace kairon
