/*
 * Tests what TElement derives from its path and kind: the name after the last backslash, the
 * category before it, the category test, and the displayed kind name.
 */
#include "model/Element.h"

#include <gtest/gtest.h>

namespace kairon {
namespace {

// Builds an element whose only set field is the path.
TElement WithPath(const QString& path) {
    TElement element;
    element.Path = path;
    return element;
}

TEST(TElementTest, NameAndCategoryComeFromThePath) {
    struct Case {
        QString path;
        QString name;
        QString category;
    };
    // A category shorter than 2 characters is reported as empty. A trailing backslash gives an
    // empty name and the text before it as the category.
    const Case cases[] = {
        {"Office\\Text\\Editor", "Editor", "Office\\Text"},
        {"AB\\Editor", "Editor", "AB"},
        {"A\\Editor", "Editor", ""},  // a category shorter than 2 characters
        {"\\Editor", "Editor", ""},
        {"Editor", "Editor", ""},
        {"Office\\", "", "Office"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const TElement element = WithPath(c.path);
        EXPECT_EQ(element.GetName(), c.name);
        EXPECT_EQ(element.GetCategory(), c.category);
    }
}

TEST(TElementTest, InCategoryComparesThePathBeforeTheNameWithCase) {
    struct Case {
        QString path;
        QString category;
        bool in;
    };
    // The category must equal everything before the name, case included. A leading part alone does
    // not count, and a one-letter category is accepted here.
    const Case cases[] = {
        {"Office\\Text\\Editor", "Office\\Text", true},
        {"office\\text\\Editor", "Office\\Text", false},
        {"Office\\Text\\Editor", "Office", false},
        {"A\\Editor", "A", true},  // unlike GetCategory, no minimum length
        {"Editor", "", true},
        {"Editor", "Editor", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithPath(c.path).InCategory(c.category), c.in)
            << c.path.toStdString() << " in " << c.category.toStdString();
    }
}

TEST(TElementTest, KindNameLetsTheKindOverrideTheUnknownID) {
    struct Case {
        int32_t id;
        uint8_t kind;
        const char* name;
    };
    // A known kind names itself even under the unknown ID. Kind 5 gives "Unknown" only under the
    // unknown ID and "N/A" under any other.
    const Case cases[] = {
        {0, kKindRoot, "Root"},
        {1, kKindFolder, "Folder"},
        {2, kKindProject, "Project"},
        {500, kKindWorkspace, "Workspace"},
        {1500, kKindSimpleApp, "Simple app"},
        {kUnknownElementID, kKindSimpleApp, "Simple app"},
        {kUnknownElementID, 5, "Unknown"},
        {kUnknownElementID, kKindWorkspace, "Workspace"},
        {42, 5, "N/A"},
    };
    for (const Case& c : cases) {
        TElement element;
        element.ID = c.id;
        element.Kind = c.kind;
        EXPECT_EQ(element.GetKindName(), QString::fromUtf8(c.name)) << c.id << "/" << int(c.kind);
    }
}

}  // namespace
}  // namespace kairon
