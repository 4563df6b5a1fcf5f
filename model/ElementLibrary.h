#pragma once
// The shipped catalogue of known applications and structural node types
// ("default.elb"), read once at start-up and read-only afterwards.
//
// The file: the signature below (no length, no terminator), then one record
// per element up to the end of the file, in priority order. A record is the
// ID (int32 LE), the five strings Path, ClassName, ClassMasks, CaptionPattern
// and Extra (each a uint16 LE byte count and the scrambled bytes, see
// model/Scramble.h), then the bytes Flag1, Kind and Flag2.
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

#include "model/Element.h"

namespace kairon {

class TElementDetector;

inline constexpr QByteArrayView kElementLibrarySignature("[Tempiro Desk Chronicle Library]v1:");

// Text and caption of the message shown before the program ends for a
// missing or empty library file.
inline constexpr const char* kMissingLibraryText =
    "The element library does not exist or is damaged. Please reinstall TMPR.\n"
    "Press \"Ok\" button to terminate Tempiro Desk Chronicle.";
inline constexpr const char* kMissingLibraryCaption = "Error";

class EElementLibrary : public std::runtime_error {
public:
    explicit EElementLibrary(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

class TElementLibrary {
public:
    // Loads FileName. Load failures propagate out of the constructor:
    // - a missing, unreadable or empty file shows the "not exists or damaged"
    //   message and raises EFatalError (model/FatalError.h);
    // - a wrong signature, a record cut short, or a library without the
    //   elements 0 (root, kind 9), 1 (folder, kind 8), 2 (project, kind 7)
    //   and 10000 (the unknown application), raises EElementLibrary naming
    //   the file and what is wrong.
    explicit TElementLibrary(const QString& FileName);
    // A library of the given elements, in this order (no file, no checks).
    static std::unique_ptr<TElementLibrary> FromElements(std::vector<TElement> elements);
    ~TElementLibrary();
    TElementLibrary(const TElementLibrary&) = delete;
    TElementLibrary& operator=(const TElementLibrary&) = delete;

    // The first element with this ID, or nullptr.
    const TElement* FindByID(int32_t ID) const;
    int Count() const { return static_cast<int>(elements_.size()); }
    const TElement& Items(int Index) const { return elements_.at(static_cast<size_t>(Index)); }
    const QString& FileName() const { return fileName_; }
    TElementDetector& Detector() { return *detector_; }

private:
    TElementLibrary();
    void Load();
    void CheckFixedElements() const;
    // Raises EElementLibrary naming the file and Reason.
    [[noreturn]] void Damaged(const QString& reason) const;

    QString fileName_;
    std::vector<TElement> elements_;
    std::unique_ptr<TElementDetector> detector_;
};

}  // namespace kairon
