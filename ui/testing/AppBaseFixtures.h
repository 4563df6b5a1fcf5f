#pragma once
// Description records for the tests of the description windows, written
// field by field (model/AppBase.h gives the layout), not by the program's
// own writer.
#include <QByteArray>

#include "model/testing/ByteBuilder.h"

namespace kairon {

struct RecordFields {
    QByteArray exe, showAs, category;
    uint8_t sent = 0;
};

inline QByteArray DescriptionRecord(const RecordFields& f) {
    ByteBuilder b;
    b.I32(1).Str(f.exe).Str(f.showAs).Str(f.category);
    for (int i = 0; i < 4; ++i) b.Str("");  // Blank, OtherCategory, Comments, ProgramVersion
    b.U8(0).U8(0);                          // SupportsProjects, NoProjects
    for (int i = 0; i < 8; ++i) b.Str("");  // UniqueSubstring ... Review
    b.U8(f.sent);
    return b.bytes;
}

inline QByteArray DescriptionFile(std::initializer_list<RecordFields> records) {
    QByteArray bytes = ByteBuilder().I32(1).bytes;
    for (const RecordFields& r : records) bytes += DescriptionRecord(r);
    return bytes;
}

// Two complete descriptions around two incomplete ones.
inline const RecordFields kWriter{"writer", "Writer", "Office\\Text"};
inline const RecordFields kNameOnly{"gizmo", "gizmo", "Tools"};  // Show As is the executable name
inline const RecordFields kNoCategory{"viewer", "Viewer", ""};
inline const RecordFields kChess{"chess", "Chess", "Games", 1};

}  // namespace kairon
