#pragma once
// One entry of the element library: a known application, or one of the
// structural node types of the project tree (root, folder, project).
#include <QString>
#include <cstdint>

namespace kairon {

// Element IDs that the rest of the program relies on.
inline constexpr int32_t kRootElementID = 0;
inline constexpr int32_t kFolderElementID = 1;
inline constexpr int32_t kProjectElementID = 2;
inline constexpr int32_t kUnknownElementID = 10000;
// Applications start at this ID; the IDs below never match a window.
inline constexpr int32_t kFirstApplicationID = 4;
// Up to this ID the caption pattern is a regular expression; above it, a
// mask list.
inline constexpr int32_t kLastRegexID = 999;

// Kind byte of an element.
inline constexpr uint8_t kKindSimpleApp = 0;
inline constexpr uint8_t kKindWorkspace = 1;
inline constexpr uint8_t kKindProject = 7;
inline constexpr uint8_t kKindFolder = 8;
inline constexpr uint8_t kKindRoot = 9;

class TElement {
public:
    int32_t ID = 0;
    QString Path;            // category path ending in the name, parts separated by "\"
    QString ClassName;       // kept, not used for matching
    QString ClassMasks;      // mask list of window classes
    QString CaptionPattern;  // regular expression up to kLastRegexID, mask list above
    QString Extra;           // kept, not used
    uint8_t Flag1 = 0;       // kept, not used
    uint8_t Kind = 0;
    uint8_t Flag2 = 0;       // kept, not used

    void Assign(const TElement& Source) { *this = Source; }

    // Last "\" part of Path; the whole Path when it has none.
    QString GetName() const;
    // Path up to its last "\"; empty when there is none or it is shorter than 2.
    QString GetCategory() const;
    bool InCategory(const QString& Category) const;
    QString GetKindName() const;

    bool IsSimpleApp() const { return Kind == kKindSimpleApp; }
    bool IsWorkspace() const { return Kind == kKindWorkspace; }
    bool IsProject() const { return Kind == kKindProject; }
    bool IsFolder() const { return Kind == kKindFolder; }
    bool IsRoot() const { return Kind == kKindRoot; }
    bool IsUnknown() const { return ID == kUnknownElementID; }
};

}  // namespace kairon
