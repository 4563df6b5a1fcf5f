#pragma once
// Opening web pages, mail links and files with the desktop's handlers.
#include <QString>

namespace kairon {

// Opens Target through the installed program launcher (platform/
// ProgramLauncher.h), never through a shell. Target is an http, https, file
// or mailto URL, or a local path. Any other scheme, a local file that does
// not exist, or a launcher that fails shows the error box
// "Unable to open target: "<Target>"": a late failure from the event loop,
// since it returns without waiting for the handler.
void OpenTarget(const QString& target);

}  // namespace kairon
