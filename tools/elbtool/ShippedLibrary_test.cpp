// The shipped element source keeps every rule, and the files the build made
// from it load as the program loads them.
#include "model/CategoryFile.h"
#include "model/ElementDetector.h"
#include "model/ElementLibrary.h"
#include "platform/testing/BuildTreePath.h"
#include "tools/elbtool/ElementSource.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "model/testing/ElementBuilder.h"
#include "platform/testing/FakeWindowSystem.h"

namespace kairon::elbtool {
namespace {

// A process id above any kernel's pid_max: never our own, no executable.
constexpr uint32_t kProcess = 0x7FFFFF00;
constexpr WindowId kWindow = 1;

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

class ShippedLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        source_ = ParseElementSource(ReadAll(BuildTreePath(KAIRON_ELB_SOURCE)));
    }

    QString Output(const char* name) const {
        return QDir(BuildTreePath(KAIRON_ELB_OUTPUT)).filePath(QString::fromUtf8(name));
    }

    ElementSource source_;
};

TEST_F(ShippedLibraryTest, SourceKeepsEveryRule) {
    std::vector<SourceProblem> problems = source_.Problems;
    const std::set<int32_t> retired =
        ParseRetiredIds(ReadAll(BuildTreePath(KAIRON_ELB_RETIRED)), problems);
    for (const SourceProblem& problem : CheckElements(source_.Elements, retired)) {
        problems.push_back(problem);
    }
    for (const SourceProblem& problem : problems)
        ADD_FAILURE() << FormatProblem(problem).toStdString();
}

TEST_F(ShippedLibraryTest, GeneratedLibraryHoldsTheSourceInOrder) {
    const TElementLibrary library(Output("default.elb"));
    ASSERT_EQ(library.Count(), static_cast<int>(source_.Elements.size()));
    for (int i = 0; i < library.Count(); ++i) {
        const TElement& source = source_.Elements[static_cast<size_t>(i)].Element;
        SCOPED_TRACE(source.Path.toStdString());
        ExpectSameElement(library.Items(i), source);
    }
}

// Every category path of "category.tre", read as the category tree control
// reads it, and whether it has no sub-category.
void CollectCategories(const std::vector<TCategoryNode>& nodes, const QString& parent,
                       std::map<QString, bool>& isLeaf) {
    for (const TCategoryNode& node : nodes) {
        const QString path = parent.isEmpty() ? node.Text : parent + u'\\' + node.Text;
        EXPECT_EQ(isLeaf.count(path), 0u) << path.toStdString() << " is repeated";
        isLeaf[path] = node.Children.empty();
        CollectCategories(node.Children, path, isLeaf);
    }
}

TEST_F(ShippedLibraryTest, EveryApplicationSitsInALeafOfTheCategoryTree) {
    std::map<QString, bool> isLeaf;  // category path -> has no sub-category
    CollectCategories(ParseCategoryFile(ReadAll(Output("category.tre"))), QString(), isLeaf);
    ASSERT_FALSE(isLeaf.empty());

    std::set<QString> usedLeaves;
    for (const SourceElement& source : source_.Elements) {
        if (!IsApplication(source.Element)) continue;
        const QString category = source.Element.GetCategory();
        const auto it = isLeaf.find(category);
        EXPECT_TRUE(it != isLeaf.end() && it->second)
            << "line " << source.Line << ": " << category.toStdString() << " is not a leaf";
        usedLeaves.insert(category);
    }
    for (const auto& [category, leaf] : isLeaf) {
        EXPECT_TRUE(!leaf || usedLeaves.count(category))
            << category.toStdString() << " has no application";
    }
}

// Caption examples in the source: a comment line
//   # e.g. "<caption>" -> <group 1>
// (or -> "" for an unset group, or -> no match) above an element is a window
// of that element's usual class with that caption, in front alone; the
// detector over the generated library must find that element with that
// sub-text, or refuse it. "# e.g. <class>: "<caption>" -> ..." names the
// window's class instead.
TEST_F(ShippedLibraryTest, CaptionExamplesAreDetectedAsTheSourceSays) {
    const QRegularExpression example(QStringLiteral(
        "^#\\s*e\\.g\\.\\s*(?:([^\"\\s][^\"]*?):\\s*)?\"(.*)\"\\s*->\\s*(.*?)\\s*$"));
    struct Example {
        int line;
        QString windowClass;  // empty: the element's class_name
        QString caption;
        QString expected;
    };
    std::map<int, std::vector<Example>> examplesBefore;  // by the line of the next element
    std::vector<Example> pending;
    const QList<QByteArray> lines = ReadAll(BuildTreePath(KAIRON_ELB_SOURCE)).split('\n');
    std::set<int> elementLines;
    for (const SourceElement& source : source_.Elements) elementLines.insert(source.Line);
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = example.match(QString::fromUtf8(lines[i]).trimmed());
        if (match.hasMatch()) {
            pending.push_back({i + 1, match.captured(1), match.captured(2), match.captured(3)});
        }
        if (elementLines.count(i + 1)) examplesBefore[i + 1] = std::exchange(pending, {});
    }
    EXPECT_TRUE(pending.empty()) << "examples after the last element";

    TElementLibrary library(Output("default.elb"));
    int checked = 0;
    for (const SourceElement& source : source_.Elements) {
        const TElement& element = source.Element;
        for (const Example& e : examplesBefore[source.Line]) {
            SCOPED_TRACE("line " + std::to_string(e.line) + ": " + e.caption.toStdString());
            FakeWindowSystem desktop;
            desktop.SetWindow(kWindow, {e.windowClass.isEmpty() ? element.ClassName : e.windowClass,
                                        e.caption, kProcess});
            desktop.SetForeground(kWindow);
            QString subText;
            QString exeName;
            uint32_t pid = 0;
            const TElement* found = library.Detector().Detect(desktop, subText, exeName, pid);
            ASSERT_NE(found, nullptr);
            if (e.expected == u"no match") {
                EXPECT_NE(found->ID, element.ID);
            } else {
                EXPECT_EQ(found->ID, element.ID) << "found " << found->Path.toStdString();
                EXPECT_EQ(subText.toStdString(),
                          e.expected == u"\"\"" ? std::string() : e.expected.toStdString());
            }
            ++checked;
        }
    }
    RecordProperty("examples", checked);
}

// AbiWord captions its window with the document name alone, so its pattern
// takes any caption; a dialog in front must still leave the document's name.
TEST_F(ShippedLibraryTest, AnAbiWordDialogInFrontKeepsTheDocumentsName) {
    TElementLibrary library(Output("default.elb"));
    FakeWindowSystem desktop;
    constexpr WindowId kDialog = 3, kDocument = 2, kHidden = 1;
    desktop.SetWindow(kDialog, {"AbiWord", "Paragraph", kProcess, kDocument});
    desktop.SetWindow(kDocument, {"AbiWord", "report.odt", kProcess});
    desktop.SetWindow(kHidden, {"Abiword", "abiword", kProcess, 0, false});
    desktop.SetForeground(kDialog);
    QString subText;
    QString exeName;
    uint32_t pid = 0;

    const TElement* found = library.Detector().Detect(desktop, subText, exeName, pid);

    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetName().toStdString(), "AbiWord");
    EXPECT_EQ(subText.toStdString(), "report.odt");
}

}  // namespace
}  // namespace kairon::elbtool
