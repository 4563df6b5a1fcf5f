#pragma once
// The cells of the interpreter's data stack. Every cell records its kind,
// and every word checks the kind it takes, so a template can never free an
// integer, read a freed object or use a list as a string.
//
// An object cell refers weakly to its object: the object belongs to whoever
// made it (the run's arena for captured text, the report data for its
// lists), and a cell that outlives its object reads as freed.
#include <QString>

#include <cstdint>
#include <memory>

namespace kairon {

// Anything an object cell can refer to. Each object gets a serial number,
// which diagnostics show instead of an address.
class TCellObject {
public:
    TCellObject();
    virtual ~TCellObject() = default;
    TCellObject(const TCellObject&) = delete;
    TCellObject& operator=(const TCellObject&) = delete;

    uint32_t Serial() const { return serial_; }

private:
    uint32_t serial_;
};

enum class TCellKind { Integer, Object, String };

struct TCell {
    TCellKind Kind = TCellKind::Integer;
    int32_t Value = 0;                    // integers and flags (true is -1)
    std::weak_ptr<TCellObject> Object;    // object cells
    std::shared_ptr<QString> Text;        // string cells: the holder

    static TCell Integer(int32_t value);
    static TCell ObjectRef(const std::shared_ptr<TCellObject>& object);
    static TCell String(const QString& text);
};

}  // namespace kairon
