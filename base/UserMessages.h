#pragma once
// Messages to the user. The model and the engines never show a window
// themselves: they hand the text to the sink installed by the program
// (message boxes), by the tests (a recorder) or by nobody (standard error).
#include <QString>

namespace kairon {

enum class MessageKind { Information, Warning, Error };

class IUserMessages {
public:
    virtual ~IUserMessages() = default;
    virtual void Show(MessageKind kind, const QString& caption, const QString& text) = 0;
};

// The sink in use. Before one is installed, messages go to standard error.
IUserMessages& UserMessages();
// The sink that writes "<caption>: <text>" lines to standard error.
IUserMessages& StandardErrorMessages();
// Installs a sink (nullptr restores the standard-error sink). The caller
// keeps ownership; install once, before other threads start.
void SetUserMessages(IUserMessages* sink);

// Installs a sink for the lifetime of this object.
class ScopedUserMessages {
public:
    explicit ScopedUserMessages(IUserMessages& sink) { SetUserMessages(&sink); }
    ~ScopedUserMessages() { SetUserMessages(nullptr); }
    ScopedUserMessages(const ScopedUserMessages&) = delete;
    ScopedUserMessages& operator=(const ScopedUserMessages&) = delete;
};

}  // namespace kairon
