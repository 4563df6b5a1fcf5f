#pragma once
// Shows the program's messages in plain message boxes, each centred over the
// window the user works in, or on the screen when that is none or a tool
// window (the floating indicator). A message from another thread is shown by
// the interface thread, without waiting for it.
#include "base/UserMessages.h"

namespace kairon {

class MessageBoxMessages final : public IUserMessages {
public:
    void Show(MessageKind kind, const QString& caption, const QString& text) override;
};

}  // namespace kairon
