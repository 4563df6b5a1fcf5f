#pragma once
// Material about applications that the element library does not know,
// gathered while the user has tracing of unknown applications on: per
// executable its display name and the captions and classes of its windows,
// which the user can complete with a description and send to the maker.
// Kept in "newAps.abe" in the user's "ElLibs" folder.
//
// File (and every ".abe" export file): int32 version 1, then item records
// to the end of the file. A record is, little-endian and unpadded: int32
// Version; the texts ExeName, ShowAs, Category, Blank, OtherCategory,
// Comments, ProgramVersion; the bytes SupportsProjects and NoProjects; the
// texts UniqueSubstring, WindowLines, SingleChecks, ProjectChecks,
// ActiveProjects, Url, Publisher, Review; the byte Sent. Texts use the
// escaped codec (model/EscapedStringCodec.h). A file of fewer than 4 bytes
// is an empty collection.
//
// A window line is the caption, "<|>", the class name, then "<%>" when the
// window has no owner; lines are separated by CR LF. An item keeps at most
// kMaxWindowLines lines and captions of at most kMaxCaptionChars
// characters, so a program whose caption keeps changing can't grow the
// file without bound.
//
// All calls come from the interface thread.
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/BinaryStream.h"

namespace kairon {

class IWindowSystem;
class TPrjElement;

inline constexpr int kMaxWindowLines = 500;
inline constexpr int kMaxCaptionChars = 1024;

// The version that starts the file, and every file written.
inline constexpr int32_t kAppBaseFileVersion = 1;
// The parts of the window lines above.
inline const QString kWindowLineBreak = QStringLiteral("\r\n");
inline const QString kWindowCaptionEnd = QStringLiteral("<|>");
inline const QString kTopLevelWindowMark = QStringLiteral("<%>");

class TAppBaseItem {
public:
    int32_t Version = 1;
    QString ExeName;  // the key, lower case as the tree stores it
    QString ShowAs;
    QString Category;
    QString Blank;  // always written empty
    QString OtherCategory;
    QString Comments;
    QString ProgramVersion;
    uint8_t SupportsProjects = 0;
    uint8_t NoProjects = 0;
    QString UniqueSubstring;
    QString WindowLines;    // CR LF separated
    QString SingleChecks;   // one "1" or "0" per window line
    QString ProjectChecks;  // one "1" or "0" per window line
    QString ActiveProjects; // comma separated
    QString Url;
    QString Publisher;
    QString Review;
    uint8_t Sent = 0;

    // Back to a new item: Version 1, flags 0, texts empty.
    void Clear();
    // ShowAs differs from ExeName (with case) and Category is not empty.
    bool IsDescribed() const;
    // The 19 fields in file order. Reading raises EReadError when the
    // stream ends inside the record or a text's count is impossible.
    void LoadFromStream(TBinaryReader& in);
    void SaveToStream(TBinaryWriter& out) const;
};

class TAppBase {
public:
    // Not active, empty. Creates FileName empty when it is missing
    // (EFCreateError when it can't).
    TAppBase(const QString& fileName, IWindowSystem& windows);
    // Saves an active collection; an error is reported, not raised.
    ~TAppBase();
    TAppBase(const TAppBase&) = delete;
    TAppBase& operator=(const TAppBase&) = delete;

    const QString& FileName() const { return fileName_; }
    int32_t Version() const { return version_; }
    bool Active() const { return active_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TAppBaseItem& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }

    // Appends a new item; returns its index.
    int Add();
    // Version 1, no items.
    void Clear();
    // The first item whose ExeName equals the entry's exactly, or nullptr.
    TAppBaseItem* FindByExe(const TPrjElement& entry) const;
    // Records the windows of the entry's process under its executable,
    // adding the item when there is none. Nothing for an entry without
    // executable name.
    void CollectFor(const TPrjElement& entry);
    // Adds the lines of the process's top-level windows that the item does
    // not hold yet, up to kMaxWindowLines.
    void CaptureWindows(TAppBaseItem& item, uint32_t processId);

    // The whole collection. LoadFromStream raises EReadError for a damaged
    // record, keeping the items before it.
    void LoadFromStream(QIODevice& stream);
    void SaveToStream(QIODevice& stream);
    // A damaged file is moved aside (FileName + ".damaged", or a free
    // variant) and the user told; the items before the damage are kept,
    // so the next save writes a sound file without overwriting it.
    void LoadFromFile();
    // Replaces the file whole or not at all.
    void SaveToFile();
    // True when not active: loads the file. False when active: saves it and
    // empties the collection. Otherwise nothing.
    void SetActive(bool value);
    // At the end: saves an active collection and lets it go, also when the
    // save raises, so that the failure reaches the caller once and the
    // destructor writes nothing more.
    void Close();

private:
    QString fileName_;
    IWindowSystem& windows_;
    int32_t version_ = 1;
    bool active_ = false;
    std::vector<std::unique_ptr<TAppBaseItem>> items_;
};

}  // namespace kairon
