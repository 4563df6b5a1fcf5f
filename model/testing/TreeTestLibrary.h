#pragma once
// A small in-memory element library for tests of the project tree: the four
// fixed elements plus one workspace application and one simple application;
// and a project over it to grow a tree in.
#include <QString>

#include <memory>

#include "model/Element.h"
#include "model/ElementLibrary.h"
#include "model/Project.h"
#include "model/testing/ElementBuilder.h"

namespace kairon {

inline constexpr int32_t kTestWorkspaceAppID = 5;
inline constexpr int32_t kTestSimpleAppID = 1500;

inline TElement MakeTestElement(int32_t id, uint8_t kind, const char* path) {
    return MakeElement(id, path, "*", "*", kind);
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

// A project over the test library with its root.
struct TestTree {
    TPrjElement* Add(int32_t elementID, TPrjElement* parent, const QString& caption = {}) {
        TPrjElement* node = project.AddElement(library->FindByID(elementID), parent);
        node->Caption = caption;
        return node;
    }
    // An autogroup below Parent, or below the root when Parent is nullptr.
    TPrjElement* Autogroup(const QString& caption, const QString& categories,
                           TPrjElement* parent = nullptr) {
        TPrjElement* node = Add(kProjectElementID, parent ? parent : root, caption);
        node->IsAutogroup = true;
        node->Categories = categories;
        return node;
    }

    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    TProject project{*library};
    TPrjElement* root = Add(kRootElementID, nullptr);
};

}  // namespace kairon
