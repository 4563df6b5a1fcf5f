// elbtool: checks the readable source of the element library and writes the
// shipped "default.elb" and "category.tre" made from it.
#include "tools/elbtool/ElementSource.h"
#include "tools/elbtool/LibraryFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace kairon::elbtool {
namespace {

// Printed to standard error when the argument count is not exactly three; Run then returns 2.
const char kUsage[] =
    "usage: elbtool SOURCE.tsv RETIRED-IDS.txt OUTPUT-FOLDER\n"
    "Checks the element source and, when it keeps every rule, writes\n"
    "OUTPUT-FOLDER/default.elb and OUTPUT-FOLDER/category.tre.\n"
    "Exit code 0: written; 1: the source breaks a rule (listed as \"FILE: line N: problem\");\n"
    "2: wrong arguments, or a file can't be read or written.\n";

void PrintError(const QString& text) { std::fprintf(stderr, "elbtool: %s\n", qPrintable(text)); }

// An empty file gives an engaged empty array; only a failed open gives nullopt, after the reason
// is printed.
std::optional<QByteArray> ReadFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        PrintError(QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
        return std::nullopt;
    }
    return file.readAll();
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
// short write leaves any earlier file untouched.
bool WriteFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        return true;
    }
    PrintError(QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
    return false;
}

// Returns the number printed, so Run can add up the problems from all three checks.
int PrintProblems(const QString& fileName, const std::vector<SourceProblem>& problems) {
    for (const SourceProblem& problem : problems) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(fileName), qPrintable(FormatProblem(problem)));
    }
    return static_cast<int>(problems.size());
}

int Run(int argc, char** argv) {
    if (argc != 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString sourceName = QString::fromLocal8Bit(argv[1]);
    const QString retiredName = QString::fromLocal8Bit(argv[2]);
    const QString outputFolder = QString::fromLocal8Bit(argv[3]);
    const std::optional<QByteArray> sourceText = ReadFile(sourceName);
    const std::optional<QByteArray> retiredText = ReadFile(retiredName);
    // Both reads run before this test, so two unreadable files are both reported.
    if (!sourceText || !retiredText) return 2;

    std::vector<SourceProblem> retiredProblems;
    // Parsed first because CheckElements needs the retired ids. All problem lists are printed
    // before the single decision below.
    const std::set<int32_t> retiredIds = ParseRetiredIds(*retiredText, retiredProblems);
    const ElementSource source = ParseElementSource(*sourceText);
    int problemCount = PrintProblems(retiredName, retiredProblems);
    problemCount += PrintProblems(sourceName, source.Problems);
    problemCount += PrintProblems(sourceName, CheckElements(source.Elements, retiredIds));
    // Exit 1 means a broken rule, not an I/O failure, and no output file is touched.
    if (problemCount > 0) {
        PrintError(QStringLiteral("%1 problem(s); nothing written").arg(problemCount));
        return 1;
    }

    // Only the element values go on to the builders; the source line numbers matter just for
    // problem messages.
    std::vector<TElement> elements;
    for (const SourceElement& element : source.Elements) elements.push_back(element.Element);
    // mkpath also succeeds when the folder already exists, and it creates any missing parents.
    if (!QDir().mkpath(outputFolder)) {
        PrintError(QStringLiteral("cannot create the folder %1").arg(outputFolder));
        return 2;
    }
    const QDir output(outputFolder);
    // Evaluation stops early, so category.tre is not attempted when writing default.elb fails.
    if (!WriteFile(output.filePath(QStringLiteral("default.elb")), BuildLibraryFile(elements)) ||
        !WriteFile(output.filePath(QStringLiteral("category.tre")), BuildCategoryTree(elements))) {
        return 2;
    }
    return 0;
}

}  // namespace
}  // namespace kairon::elbtool

int main(int argc, char** argv) { return kairon::elbtool::Run(argc, argv); }
