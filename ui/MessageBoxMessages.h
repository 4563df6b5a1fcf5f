#pragma once
// Shows the program's messages in plain message boxes.
#include "model/UserMessages.h"

namespace kairon {

class MessageBoxMessages final : public IUserMessages {
public:
    void Show(MessageKind kind, const QString& caption, const QString& text) override;
};

}  // namespace kairon
