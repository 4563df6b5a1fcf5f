/*
 * Keeps one process-wide sink pointer that starts at a static standard-error sink. SetUserMessages
 * replaces the pointer and UserMessages reads it, with no locking.
 */
#include "base/UserMessages.h"

#include <cstdio>

namespace kairon {

namespace {

class StandardErrorMessages final : public IUserMessages {
public:
    void Show(MessageKind, const QString& caption, const QString& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    }
};

StandardErrorMessages gStandardError;
IUserMessages* gSink = &gStandardError;

}  // namespace

IUserMessages& UserMessages() { return *gSink; }

IUserMessages& StandardErrorMessages() { return gStandardError; }

// nullptr falls back to the standard-error sink, so the pointer is never null.
void SetUserMessages(IUserMessages* sink) { gSink = sink ? sink : &gStandardError; }

}  // namespace kairon
