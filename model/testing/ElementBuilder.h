#pragma once
// Library elements for tests: built from the fields that matching reads,
// and compared field by field.
#include <QString>

#include <cstdint>

#include <gtest/gtest.h>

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

// Every stored field of Actual equals that of Expected.
inline void ExpectSameElement(const TElement& actual, const TElement& expected) {
    EXPECT_EQ(actual.ID, expected.ID);
    EXPECT_EQ(actual.Path, expected.Path);
    EXPECT_EQ(actual.ClassName, expected.ClassName);
    EXPECT_EQ(actual.ClassMasks, expected.ClassMasks);
    EXPECT_EQ(actual.CaptionPattern, expected.CaptionPattern);
    EXPECT_EQ(actual.Extra, expected.Extra);
    EXPECT_EQ(actual.Flag1, expected.Flag1);
    EXPECT_EQ(actual.Kind, expected.Kind);
    EXPECT_EQ(actual.Flag2, expected.Flag2);
}

}  // namespace kairon
