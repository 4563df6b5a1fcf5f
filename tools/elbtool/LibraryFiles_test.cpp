/*
 * Tests the two file builders. A library written from the fixture source loads back through
 * TElementLibrary with every field equal, including fields the source has no column for. A string
 * too long to store makes the writer throw EStreamError. The category tree is compared byte for
 * byte for several element lists.
 */
#include "tools/elbtool/LibraryFiles.h"

#include "base/BinaryStream.h"
#include "model/ElementLibrary.h"
#include "platform/testing/BuildTreePath.h"
#include "tools/elbtool/ElementSource.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "model/testing/ElementBuilder.h"

namespace kairon::elbtool {
namespace {

// Parses the fixture as the tool would, expecting no parse problems, and keeps only the elements,
// dropping their line numbers.
std::vector<TElement> FixtureElements() {
    QFile file(BuildTreePath(KAIRON_ELBTOOL_FIXTURE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const ElementSource source = ParseElementSource(file.readAll());
    EXPECT_TRUE(source.Problems.empty());
    std::vector<TElement> elements;
    for (const SourceElement& element : source.Elements) elements.push_back(element.Element);
    return elements;
}

TElement WithIdAndPath(int32_t id, const char* path) {
    TElement element;
    element.ID = id;
    element.Path = QString::fromUtf8(path);
    return element;
}

TEST(LibraryFilesTest, TheWrittenLibraryLoadsWithEveryField) {
    std::vector<TElement> elements = FixtureElements();
    // At least five elements are needed because element 3 is changed below.
    ASSERT_GE(elements.size(), 5u);
    // Fields the source has no column for are written all the same.
    elements[3].Extra = QStringLiteral("extra");
    elements[3].Flag1 = 0x12;
    elements[3].Flag2 = 0xFE;
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("default.elb"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BuildLibraryFile(elements));
    file.close();

    const TElementLibrary library(fileName);
    ASSERT_EQ(library.Count(), static_cast<int>(elements.size()));
    for (int i = 0; i < library.Count(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameElement(library.Items(i), elements[static_cast<size_t>(i)]);
    }
}

TEST(LibraryFilesTest, StringsTooLongToStoreAreRefused) {
    TElement element = WithIdAndPath(1500, "A\\B\\X");
    // 65536 characters go one past the 65535-byte limit. CheckElements is not run, so this shows
    // that the writer itself refuses the string.
    element.CaptionPattern = QString(65536, u'*');
    EXPECT_THROW(BuildLibraryFile({element}), EStreamError);
}

TEST(LibraryFilesTest, CategoryTreeListsApplicationCategoriesUnderTheirParents) {
    struct Case {
        const char* name;
        std::vector<TElement> elements;
        QByteArray tree;
    };
    // The cases cover first-seen order, elements left out by IsApplication (IDs 0, 1, 2 and
    // 10000), deeper nesting, case-sensitive names and text that is not plain ASCII.
    const Case cases[] = {
        {"children follow their parent in first-seen order",
         {WithIdAndPath(1500, "Development\\IDE\\A"), WithIdAndPath(1501, "Office\\Text\\B"),
          WithIdAndPath(1502, "Development\\Editors\\C"),
          WithIdAndPath(1503, "Development\\IDE\\D")},
         "Development\n\tIDE\n\tEditors\nOffice\n\tText\n"},
        {"structural elements and the unknown application are left out",
         {WithIdAndPath(0, "Root\\R"), WithIdAndPath(1, "Folder\\F"),
          WithIdAndPath(2, "Project\\P"), WithIdAndPath(500, "Games\\Arcade\\G"),
          WithIdAndPath(10000, "Unknown\\U")},
         "Games\n\tArcade\n"},
        {"deeper levels",
         {WithIdAndPath(1500, "A1\\B1\\C1\\X"), WithIdAndPath(1501, "A1\\B2\\Y")},
         "A1\n\tB1\n\t\tC1\n\tB2\n"},
        {"categories differing in case are different",
         {WithIdAndPath(1500, "Office\\Text\\X"), WithIdAndPath(1501, "office\\text\\Y")},
         "Office\n\tText\noffice\n\ttext\n"},
        {"UTF-8 text",
         {WithIdAndPath(1500, "B\xC3\xBCro\\Tabellen\\X")},
         "B\xC3\xBCro\n\tTabellen\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildCategoryTree(c.elements), c.tree);
    }
}

}  // namespace
}  // namespace kairon::elbtool
