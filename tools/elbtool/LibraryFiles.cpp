/*
 * Builds the bytes of the two shipped files from a list of elements, without checking them against
 * any rule. BuildLibraryFile writes the signature and then one record per element through a
 * TBinaryWriter into an in-memory buffer; each string is passed through EncodeStoredText and
 * CryptString first. BuildCategoryTree gathers the application categories into a CategoryNode tree
 * and prints it depth-first with TAB indentation.
 */
#include "tools/elbtool/LibraryFiles.h"

#include "base/BinaryStream.h"
#include "model/ElementLibrary.h"
#include "model/Scramble.h"
#include "base/StoredText.h"
#include "tools/elbtool/ElementSource.h"

#include <QBuffer>
#include <QStringList>

#include <memory>

namespace kairon::elbtool {

namespace {

void WriteText(TBinaryWriter& writer, const QString& text) {
    writer.WriteString(CryptString(EncodeStoredText(text)));
}

// One category and its sub-categories in the order they first appear.
struct CategoryNode {
    QString name;
    std::vector<std::unique_ptr<CategoryNode>> children;

    // A linear, case-sensitive search keeps children in first-seen order, so "Office" and "office"
    // become separate nodes; a missing child is appended.
    CategoryNode& Child(const QString& childName) {
        for (const auto& child : children) {
            if (child->name == childName) return *child;
        }
        children.push_back(std::make_unique<CategoryNode>());
        children.back()->name = childName;
        return *children.back();
    }

    // Each node is printed before its children, one TAB per level below the top; the unnamed top
    // node is never printed itself.
    void Write(QByteArray& out, int depth) const {
        for (const auto& child : children) {
            out += QByteArray(depth, '\t') + EncodeStoredText(child->name) + '\n';
            child->Write(out, depth + 1);
        }
    }
};

}  // namespace

QByteArray BuildLibraryFile(const std::vector<TElement>& elements) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(buffer);
    // The field order below is the order the round-trip test reads back through TElementLibrary,
    // so changing it breaks loading.
    writer.WriteBytes(kElementLibrarySignature.toByteArray());
    for (const TElement& element : elements) {
        writer.WriteInt32(element.ID);
        WriteText(writer, element.Path);
        WriteText(writer, element.ClassName);
        WriteText(writer, element.ClassMasks);
        WriteText(writer, element.CaptionPattern);
        WriteText(writer, element.Extra);
        writer.WriteUInt8(element.Flag1);
        writer.WriteUInt8(element.Kind);
        writer.WriteUInt8(element.Flag2);
    }
    return bytes;
}

QByteArray BuildCategoryTree(const std::vector<TElement>& elements) {
    CategoryNode top;
    for (const TElement& element : elements) {
        if (!IsApplication(element)) continue;
        CategoryNode* node = &top;
        // Only the category is walked, not the application's own name; SkipEmptyParts drops empty
        // pieces, so a doubled backslash adds no level.
        for (const QString& part : element.GetCategory().split(u'\\', Qt::SkipEmptyParts)) {
            node = &node->Child(part);
        }
    }
    QByteArray out;
    top.Write(out, 0);
    return out;
}

}  // namespace kairon::elbtool
