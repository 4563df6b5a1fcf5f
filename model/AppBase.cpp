#include "model/AppBase.h"

#include <QBuffer>
#include <QFile>
#include <QScopeGuard>
#include <QStringList>

#include <exception>

#include "base/FileCopy.h"
#include "base/FileErrors.h"
#include "base/FileNames.h"
#include "base/SystemHelpers.h"
#include "base/UserMessages.h"
#include "model/EscapedStringCodec.h"
#include "model/PrjElement.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

namespace kairon {

void TAppBaseItem::Clear() { *this = TAppBaseItem(); }

bool TAppBaseItem::IsDescribed() const { return ShowAs != ExeName && !Category.isEmpty(); }

void TAppBaseItem::LoadFromStream(TBinaryReader& in) {
    Version = in.ReadInt32();
    for (QString* text : {&ExeName, &ShowAs, &Category, &Blank, &OtherCategory, &Comments,
                          &ProgramVersion})
        *text = ReadStreamString(in);
    SupportsProjects = in.ReadUInt8();
    NoProjects = in.ReadUInt8();
    for (QString* text : {&UniqueSubstring, &WindowLines, &SingleChecks, &ProjectChecks,
                          &ActiveProjects, &Url, &Publisher, &Review})
        *text = ReadStreamString(in);
    Sent = in.ReadUInt8();
}

void TAppBaseItem::SaveToStream(TBinaryWriter& out) const {
    out.WriteInt32(Version);
    for (const QString* text : {&ExeName, &ShowAs, &Category})
        WriteStreamString(*text, out);
    WriteStreamString(QString(), out);  // Blank
    for (const QString* text : {&OtherCategory, &Comments, &ProgramVersion})
        WriteStreamString(*text, out);
    out.WriteUInt8(SupportsProjects);
    out.WriteUInt8(NoProjects);
    for (const QString* text : {&UniqueSubstring, &WindowLines, &SingleChecks, &ProjectChecks,
                                &ActiveProjects, &Url, &Publisher, &Review})
        WriteStreamString(*text, out);
    out.WriteUInt8(Sent);
}

TAppBase::TAppBase(const QString& fileName, IWindowSystem& windows)
    : fileName_(fileName), windows_(windows) {
    CreateFileIfMissing(fileName_);
}

TAppBase::~TAppBase() {
    try {
        SetActive(false);
    } catch (const std::exception& e) {
        UserMessages().Show(MessageKind::Error, QStringLiteral("Unknown applications"),
                            QString::fromStdString(e.what()));
    }
}

int TAppBase::Add() {
    items_.push_back(std::make_unique<TAppBaseItem>());
    return Count() - 1;
}

void TAppBase::Clear() {
    version_ = kAppBaseFileVersion;
    items_.clear();
}

TAppBaseItem* TAppBase::FindByExe(const TPrjElement& entry) const {
    for (const auto& item : items_)
        if (item->ExeName == entry.ExeName) return item.get();
    return nullptr;
}

void TAppBase::CollectFor(const TPrjElement& entry) {
    if (entry.ExeName.isEmpty()) return;
    TAppBaseItem* item = FindByExe(entry);
    if (item == nullptr) {
        item = &Items(Add());
        item->ExeName = entry.ExeName;
        item->ShowAs = entry.GetShowAs();
    }
    CaptureWindows(*item, static_cast<uint32_t>(entry.Pid));
}

void TAppBase::CaptureWindows(TAppBaseItem& item, uint32_t processId) {
    QStringList lines = item.WindowLines.split(kWindowLineBreak, Qt::SkipEmptyParts);
    const int before = static_cast<int>(lines.size());
    TProcessWindows process(windows_);
    for (const TProcessWindows::Line& window : process.Enumerate(processId)) {
        if (lines.size() >= kMaxWindowLines) break;
        QString line = window.Caption.left(kMaxCaptionChars) + kWindowCaptionEnd +
                       GetWindowClassText(windows_, window.Window).left(kMaxCaptionChars);
        if (windows_.WindowOwner(window.Window) == 0) line += kTopLevelWindowMark;
        if (!lines.contains(line)) lines.append(line);
    }
    if (lines.size() != before) item.WindowLines = lines.join(kWindowLineBreak);
}

void TAppBase::LoadFromStream(QIODevice& stream) {
    Clear();
    TBinaryReader in(stream);
    in.Seek(0);
    if (in.Size() < 4) return;
    version_ = in.ReadInt32();
    while (in.Pos() < in.Size()) {
        auto item = std::make_unique<TAppBaseItem>();
        item->LoadFromStream(in);
        items_.push_back(std::move(item));
    }
}

void TAppBase::SaveToStream(QIODevice& stream) {
    version_ = kAppBaseFileVersion;
    TBinaryWriter out(stream);
    out.WriteInt32(kAppBaseFileVersion);
    for (const auto& item : items_) item->SaveToStream(out);
}

void TAppBase::LoadFromFile() {
    QFile file(fileName_);
    QString reason;
    if (!OpenRegularFileForReading(file, reason)) throw EFOpenError(fileName_, reason);
    try {
        LoadFromStream(file);
    } catch (const EReadError&) {
        file.close();
        const QString aside = FreeFileName(fileName_ + QStringLiteral(".damaged"));
        MoveFileKeepingTime(fileName_, aside);
        UserMessages().Show(
            MessageKind::Warning, QStringLiteral("Unknown applications"),
            QStringLiteral("The file \"%1\" is damaged. The applications read before the damage "
                           "are kept; the file was moved to \"%2\".")
                .arg(fileName_, aside));
    }
}

void TAppBase::SaveToFile() {
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    SaveToStream(content);
    WriteFileAtomically(fileName_, content.data());
}

void TAppBase::Close() {
    if (!active_) return;
    const auto letGo = qScopeGuard([this] {
        active_ = false;
        Clear();
    });
    SaveToFile();
}

void TAppBase::SetActive(bool value) {
    if (value == active_) return;
    if (value) {
        LoadFromFile();
        active_ = true;
    } else {
        SaveToFile();
        active_ = false;
        Clear();
    }
}

}  // namespace kairon
