#pragma once
// The records of one activity log as stored, by index: what a walk over the
// log needs when it resolves entries itself (model/CountedEntries.h).
#include "model/LogRec.h"

namespace kairon {

class ILogRecords {
public:
    virtual ~ILogRecords() = default;
    // The whole records, measured at each call.
    virtual int Count() const = 0;
    // Record Index with its GUID as stored (TLog::ReadAsStored); ELog "Index
    // out of bounds" when there is no whole record Index.
    virtual TLogRec ReadAsStored(int index) const = 0;
};

}  // namespace kairon
