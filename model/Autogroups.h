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
#include <QSet>
#include <QString>
#include <QUuid>

#include <stdexcept>

namespace kairon {

class TPrjElement;
class TProject;

// The folder that holds new autogroups is known by this GUID, never by its
// caption: the user may rename it, and may name a project of their own
// "Auto Groups". Folders get no log records, so the one GUID in every
// project file names nothing in a log. A folder an earlier version made has
// another GUID; it is still used while it holds an autogroup
// (GetAutogroupsParent).
inline const QUuid kAutoGroupsFolderGuid{QLatin1String("{6a1f0c52-3b7e-4d09-9c44-0e8b5a2d71f3}")};
// The caption that folder gets when it is made.
inline constexpr QLatin1String kAutoGroupsFolderCaption{"Auto Groups"};

// At most this many entries of a Categories list are looked at.
inline constexpr int kMaxAutogroupEntries = 256;

// The most autogroups the program gives a project, far more than a user
// makes one by one, and so the most a template holds: a larger one is
// neither read nor written, and "Add new..." adds none past it. Reading a
// template and showing its autogroups in the manager takes time in
// proportion to their number (ui_prj_groups_bench).
inline constexpr int kMaxAutogroups = 20'000;

// A template of more than kMaxAutogroups autogroups, to read or to write.
class EAutogroupTemplate : public std::runtime_error {
public:
    explicit EAutogroupTemplate(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

struct TAutogroupItem {
    QString Name;  // display name (TPrjElement::GetShowAs)
    TPrjElement* Node = nullptr;
};

// One pair of a template: what an autogroup is made from.
struct TAutogroupTexts {
    QString Name;
    QString Categories;
};

// The categories the autogroups of a project hold as whole entries, taken
// once: Holds(Category) answers as FindAutogroupByCategory(Category) !=
// nullptr does, without looking through every autogroup for each category.
// It does not follow later changes of the project.
class TAutogroupCategories {
public:
    explicit TAutogroupCategories(const TProject& project);
    bool Holds(const QString& category) const;

private:
    QSet<QString> held_;  // with the ASCII letters in lower case
};

// Node is an autogroup with a non-empty entry, among the first 256, that
// is a prefix of CategoryPath without regard to case (Unicode case
// folding). Entries are taken as written: " Games" begins with a blank.
bool AutogroupMatches(const TPrjElement& node, const QString& categoryPath);

}  // namespace kairon
