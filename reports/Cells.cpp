/*
 * Builds the typed cells of the interpreter's data stack and numbers each cell object as it is
 * constructed.
 */
#include "reports/Cells.h"

#include <atomic>

namespace kairon {

namespace {
// Atomic, so objects built on different threads still get distinct serials, starting at 1.
std::atomic<uint32_t> nextSerial{1};
}

TCellObject::TCellObject() : serial_(nextSerial.fetch_add(1)) {}

TCell TCell::Integer(int32_t value) {
    TCell cell;
    cell.Value = value;
    return cell;
}

TCell TCell::ObjectRef(const std::shared_ptr<TCellObject>& object) {
    TCell cell;
    cell.Kind = TCellKind::Object;
    cell.Object = object;
    return cell;
}

TCell TCell::String(const QString& text) {
    TCell cell;
    cell.Kind = TCellKind::String;
    cell.Text = std::make_shared<QString>(text);
    return cell;
}

}  // namespace kairon
