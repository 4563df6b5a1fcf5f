#pragma once
// Opening documents and starting programs, without a shell in between.
// The program installs the launcher in use; tests install a recording one.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kairon {

class IProgramLauncher {
public:
    virtual ~IProgramLauncher() = default;
    // Hands Url to the desktop's handler for its scheme or file type.
    // False when the handler could not be started.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Starts Program with Args, detached from this process. False when it
    // could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& args) = 0;
};

// The launcher in use. Before one is installed, the desktop's (xdg-open).
IProgramLauncher& ProgramLauncher();
// Installs a launcher (nullptr restores the desktop's). The caller keeps
// ownership and keeps it alive while it is installed.
void SetProgramLauncher(IProgramLauncher* launcher);

}  // namespace kairon
