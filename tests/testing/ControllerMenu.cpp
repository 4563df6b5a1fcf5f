#include "tests/testing/ControllerMenu.h"

#include <array>

namespace kairon {

namespace {

struct TMenuEntry {
    TControllerMenuEntry entry;
    bool enabled;
};

// Top to bottom, separators left out: they are never selected.
constexpr std::array kMenu{
    TMenuEntry{TControllerMenuEntry::Title, true},
    TMenuEntry{TControllerMenuEntry::MainWindow, true},
    TMenuEntry{TControllerMenuEntry::MakeReport, true},
    TMenuEntry{TControllerMenuEntry::ExportLog, true},
    TMenuEntry{TControllerMenuEntry::Configure, true},
    TMenuEntry{TControllerMenuEntry::Help, true},
    TMenuEntry{TControllerMenuEntry::Feedback, true},
    TMenuEntry{TControllerMenuEntry::About, true},
    TMenuEntry{TControllerMenuEntry::Exit, true},
};

}  // namespace

QStringList ControllerMenuKeys(TControllerMenuEntry entry) {
    QStringList keys;
    for (auto it = kMenu.rbegin(); it != kMenu.rend(); ++it) {
        if (!it->enabled) {
            if (it->entry == entry) return {};
            continue;
        }
        keys << QStringLiteral("Up");
        if (it->entry == entry) return keys << QStringLiteral("Return");
    }
    return {};
}

}  // namespace kairon
