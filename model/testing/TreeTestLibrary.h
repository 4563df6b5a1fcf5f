#pragma once
// A small in-memory element library for tests of the project tree: the four
// fixed elements plus one workspace application and one simple application.
#include <memory>

#include "model/Element.h"
#include "model/ElementLibrary.h"

namespace kairon {

inline constexpr int32_t kTestWorkspaceAppID = 5;
inline constexpr int32_t kTestSimpleAppID = 1500;

inline TElement MakeTestElement(int32_t id, uint8_t kind, const char* path) {
    TElement element;
    element.ID = id;
    element.Kind = kind;
    element.Path = QString::fromUtf8(path);
    element.ClassMasks = QStringLiteral("*");
    element.CaptionPattern = QStringLiteral("*");
    return element;
}

inline std::unique_ptr<TElementLibrary> MakeTreeTestLibrary() {
    return TElementLibrary::FromElements({
        MakeTestElement(kRootElementID, kKindRoot, "Root"),
        MakeTestElement(kFolderElementID, kKindFolder, "Folder"),
        MakeTestElement(kProjectElementID, kKindProject, "Project"),
        MakeTestElement(kTestWorkspaceAppID, kKindWorkspace, "Development\\Editors\\Code"),
        MakeTestElement(kTestSimpleAppID, kKindSimpleApp, "Office\\Writer"),
        MakeTestElement(kUnknownElementID, kKindSimpleApp, "Unknown application"),
    });
}

}  // namespace kairon
