#pragma once
// The questions and choosers the controller's commands open themselves:
// Qt's dialogs in the program, fakes in the tests. Messages that need no
// answer go through the user's messages (base/UserMessages.h) instead.
#include <QString>

#include <functional>
#include <optional>

namespace kairon {

struct TCommandDialogs {
    // Yes and No, captioned with the product name; Yes is the default and
    // Esc answers No. True for Yes.
    std::function<bool(const QString& text)> YesNo;
    // OK and Cancel over an empty line; nothing for Cancel.
    std::function<std::optional<QString>(const QString& caption, const QString& prompt)> Input;
    // A project file to open, or to save to (the chooser asks nothing about
    // an existing file), chosen starting in Folder; empty for a cancel. The
    // choosers list only names ending in ".tpr" in that case.
    std::function<QString(const QString& folder)> OpenProject;
    std::function<QString(const QString& folder)> SaveProject;
};

TCommandDialogs QtCommandDialogs();

}  // namespace kairon
