#pragma once
// Library elements for tests, built from the fields that matching reads.
#include <QString>

#include <cstdint>

#include "model/Element.h"

namespace kairon {

// An element with window-class masks Masks and caption pattern Pattern.
inline TElement MakeElement(int32_t id, const char* path, const char* masks, const char* pattern,
                            uint8_t kind) {
    TElement element;
    element.ID = id;
    element.Path = QString::fromUtf8(path);
    element.ClassMasks = QString::fromUtf8(masks);
    element.CaptionPattern = QString::fromUtf8(pattern);
    element.Kind = kind;
    return element;
}

}  // namespace kairon
