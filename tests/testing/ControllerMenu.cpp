#include "tests/testing/ControllerMenu.h"

#include "platform/testing/PollUntil.h"

namespace kairon {

QStringList ControllerMenuKeys(TControllerMenuEntry entry) {
    const int fromBottom =
        static_cast<int>(TControllerMenuEntry::Exit) - static_cast<int>(entry) + 1;
    return QStringList(fromBottom, QStringLiteral("Up")) << QStringLiteral("Return");
}

QStringList ControllerSubmenuKeys(TControllerMenuEntry entry, int row) {
    QStringList keys = ControllerMenuKeys(entry);
    keys.removeLast();
    // A submenu opened with Right has its first entry active.
    keys << QStringLiteral("Right") << QStringList(row, QStringLiteral("Down"));
    return keys << QStringLiteral("Return");
}

bool RunControllerMenu(const AccessibleDesktop& desktop, const KaironSandbox& sandbox,
                       const QStringList& keys, int spot) {
    AccessiblePart grip;
    if (!PollUntil([&] {
            grip = OnePart(desktop, sandbox, PartRole::Label, kIndicatorGrip);
            return !grip.place.isEmpty();
        }))
        return false;
    constexpr int kSpots = 4;
    const QPoint point(grip.place.left() + grip.place.width() * (spot % kSpots + 1) / (kSpots + 1),
                       grip.place.center().y());
    const int windowsBefore = VisibleWindowCount(sandbox.ProcessId());
    // No --sync, which waits for ever when the pointer is there already (as
    // after an earlier run at the same point); the server keeps the move
    // before the click.
    return Xdotool({"mousemove", QString::number(point.x()), QString::number(point.y())}) &&
           Xdotool({"click", "3"}) &&
           PollUntil([&] { return VisibleWindowCount(sandbox.ProcessId()) > windowsBefore; }) &&
           Xdotool(QStringList{"key"} + keys);
}

}  // namespace kairon
