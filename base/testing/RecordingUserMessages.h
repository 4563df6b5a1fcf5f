#pragma once
// A message sink for tests: records every message. Installs itself while it
// lives.
#include "base/UserMessages.h"

#include <QList>
#include <QStringList>

namespace kairon {

class RecordingUserMessages final : public IUserMessages {
public:
    struct Message {
        MessageKind kind;
        QString caption;
        QString text;
    };

    RecordingUserMessages() { SetUserMessages(this); }
    ~RecordingUserMessages() override { SetUserMessages(nullptr); }
    RecordingUserMessages(const RecordingUserMessages&) = delete;
    RecordingUserMessages& operator=(const RecordingUserMessages&) = delete;

    void Show(MessageKind kind, const QString& caption, const QString& text) override {
        messages.append({kind, caption, text});
    }

    // The texts of the messages, in the order shown.
    QStringList Texts() const {
        QStringList texts;
        for (const Message& message : messages) texts << message.text;
        return texts;
    }

    QList<Message> messages;
};

}  // namespace kairon
