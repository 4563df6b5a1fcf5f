#pragma once
// Autogroups: projects that collect applications by their library category
// instead of by the user's choice. An autogroup is a project entry with
// IsAutogroup set; its Categories is a comma-separated list of prefixes of
// category paths ("Office", "Office\Writers"). The TProject operations on
// autogroups are declared in Project.h.
//
// Template files (".tap") hold, for each autogroup and to the end of the
// file, its display name and then its Categories, each as a stored string
// (uint16 byte count, then the bytes). No header, count or end marker.
#include <QLatin1String>
#include <QString>

#include <stdexcept>

namespace kairon {

class TPrjElement;

// Caption of the folder that holds new autogroups.
inline constexpr QLatin1String kAutoGroupsFolderCaption{"Auto Groups"};

// At most this many entries of a Categories list are looked at.
inline constexpr int kMaxAutogroupEntries = 256;

// A project holds at most this many autogroups: every new application is
// matched against each of them, and each is a line of the manager's list.
inline constexpr int kMaxAutogroups = 1000;

// A template the project can't take (more than kMaxAutogroups autogroups).
class EAutogroupTemplate : public std::runtime_error {
public:
    explicit EAutogroupTemplate(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

struct TAutogroupItem {
    QString Name;  // display name (TPrjElement::GetShowAs)
    TPrjElement* Node = nullptr;
};

// Node is an autogroup with a non-empty entry, among the first 256, that
// is a prefix of CategoryPath without regard to case (Unicode case
// folding). Entries are taken as written: " Games" begins with a blank.
bool AutogroupMatches(const TPrjElement& node, const QString& categoryPath);

}  // namespace kairon
