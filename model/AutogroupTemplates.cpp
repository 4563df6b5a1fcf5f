// Autogroup template files (".tap"); the layout is described in Autogroups.h.
#include <QBuffer>
#include <QFile>

#include "base/BinaryStream.h"
#include "base/FileErrors.h"
#include "model/Autogroups.h"
#include "model/Project.h"
#include "model/StringCodec.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

namespace kairon {

namespace {

// Every pair up to the end of File; EReadError when it ends inside a pair.
// Reading stops at the first pair past the limit, so a huge file costs no
// more than a full one.
std::vector<TAutogroupTexts> ReadTemplatePairs(QFile& file, const QString& fileName) {
    TBinaryReader reader(file);
    std::vector<TAutogroupTexts> pairs;
    while (!reader.AtEnd()) {
        if (pairs.size() == size_t{kMaxAutogroups})
            throw EAutogroupTemplate(
                QStringLiteral("The template \"%1\" is larger than the program reads: it holds "
                               "more than %2 autogroups. The autogroups were not changed.")
                    .arg(fileName)
                    .arg(kMaxAutogroups));
        TAutogroupTexts pair;
        pair.Name = LoadStringFromStream(reader);
        pair.Categories = LoadStringFromStream(reader);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

}  // namespace

void TProject::SaveAutogroupTemplate(const QString& fileName) const {
    const std::vector<TAutogroupItem> groups = GetAutogroups();
    // Only what the program reads back is written.
    if (groups.size() > size_t{kMaxAutogroups})
        throw EAutogroupTemplate(
            QStringLiteral("The template \"%1\" was not written: the project holds %2 "
                           "autogroups, and a template holds at most %3. Delete autogroups, "
                           "then save again.")
                .arg(fileName)
                .arg(groups.size())
                .arg(kMaxAutogroups));
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    TBinaryWriter writer(content);
    for (const TAutogroupItem& item : groups) {
        SaveStringToStream(item.Name, writer);
        SaveStringToStream(item.Node->Categories, writer);
    }
    WriteFileAtomically(fileName, content.data());
}

int32_t TProject::ReadAutogroupTemplate(const QString& fileName) {
    QFile file(fileName);
    QString reason;
    if (!OpenRegularFileForReading(file, reason)) throw EFOpenError(fileName, reason);
    // The whole file is read before anything changes, so a damaged or wrong
    // file leaves the user's autogroups as they are.
    std::vector<TAutogroupTexts> pairs;
    try {
        pairs = ReadTemplatePairs(file, fileName);
    } catch (const EReadError&) {
        throw EFDamagedError(fileName, QStringLiteral("It ends inside an autogroup; the autogroups "
                                                      "were left as they are."));
    }

    RemoveAllAutogroups();
    AddAutogroups(pairs);
    return static_cast<int32_t>(pairs.size());
}

}  // namespace kairon
