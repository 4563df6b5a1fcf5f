#pragma once
// Opening web pages, mail links and files with the desktop's handlers, and
// the words that tell the user why one was not opened: what happened, never
// a code.
#include <QString>
#include <QUrl>

#include <functional>

#include "platform/ProgramLauncher.h"

namespace kairon {

// Why a target was not opened, as the clause that ends a message: "the file
// was not found", "no program is set up to open it" or "the program that
// opened it ended with an error".
QString OpenFailureText(TOpenFailure failure);

// Hands Url to the installed program launcher (platform/ProgramLauncher.h).
// A local file that does not exist is told as Missing at once, and no
// program is started for it. OnFailure as IProgramLauncher::OpenUrl: once,
// at once or from the event loop, however late. Interface thread only.
void OpenWithDesktop(const QUrl& url, std::function<void(TOpenFailure)> onFailure);

// Opens Target through OpenWithDesktop, never through a shell. Target is an
// http, https, file or mailto URL, or a local path. Any other scheme, or a
// failure, shows the error box "Unable to open "<Target>": <why>.": a late
// failure from the event loop, since it returns without waiting for the
// handler.
void OpenTarget(const QString& target);

}  // namespace kairon
