#pragma once
// A message sink that appends each message as one line to a file instead of
// showing it: for unattended runs (KAIRON_MESSAGE_LOG), where nobody could
// close a message box.
#include <QString>

#include "base/UserMessages.h"

namespace kairon {

class FileMessages final : public IUserMessages {
public:
    explicit FileMessages(QString fileName);
    // Appends "<kind>\t<caption>\t<text>" with line breaks of the text as "\n".
    void Show(MessageKind kind, const QString& caption, const QString& text) override;

private:
    QString fileName_;
};

}  // namespace kairon
