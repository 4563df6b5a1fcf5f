#pragma once
// Where the real program shows its widgets and their parts (tabs, buttons,
// rows of lists), as the program itself tells assistive technology over
// AT-SPI: a test outside the program asks for a part by role and name at the
// moment it clicks, so a window that grew, a tab that widened or a row that
// moved is still hit. The accessibility bus runs on a session bus of the
// test's own (at-spi-bus-launcher), announced on the environment's X display;
// both end with the object.
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "tests/testing/KaironSandbox.h"

namespace kairon {

class PrivateBus;

// The AT-SPI roles the tests look for.
enum class PartRole : unsigned {
    CheckBox = 7,
    ComboBox = 11,
    Label = 29,
    ListItem = 32,
    MenuItem = 35,  // a menu bar's titles too
    PageTab = 37,
    PushButton = 43,
    TableCell = 56,
    ColumnHeader = 57,
};

struct AccessiblePart {
    QString name;
    // On the screen: the place of the part within its window as the program
    // has it, moved to where the X server has that window. The program's own
    // idea of its window's place may hold one the window manager reported in
    // passing.
    QRect place;
    bool enabled = false;
    bool selected = false;
};

class AccessibleDesktop {
public:
    AccessibleDesktop();
    ~AccessibleDesktop();
    AccessibleDesktop(const AccessibleDesktop&) = delete;
    AccessibleDesktop& operator=(const AccessibleDesktop&) = delete;

    // Starts the buses; false when one did not start.
    bool Start();
    // Makes the program the sandbox starts from now on tell its widgets.
    void Serve(KaironSandbox& sandbox) const;
    // The showing parts with Role of the program Pid, in the order of its
    // widget tree; with a Name, only those of that name.
    QList<AccessiblePart> Parts(qint64 pid, PartRole role, const QString& name = {}) const;

private:
    std::unique_ptr<PrivateBus> session_;
    QTemporaryDir runtime_;
    QProcess launcher_;
    QString address_;  // of the accessibility bus
};

// Waits until the program of the sandbox shows exactly one part with Role
// and Name; false when it did not by the deadline.
bool WaitForPart(const AccessibleDesktop& desktop, const KaironSandbox& sandbox, PartRole role,
                 const QString& name);
// Waits until the program of the sandbox shows no part with Role and Name;
// false when one still showed at the deadline.
bool WaitForPartGone(const AccessibleDesktop& desktop, const KaironSandbox& sandbox, PartRole role,
                     const QString& name);
// Waits until the program of the sandbox shows exactly one part with Role
// and Name, then moves the pointer to its middle and clicks the left button
// Count times; false when no single part showed by the deadline or xdotool
// failed.
bool ClickPart(const AccessibleDesktop& desktop, const KaironSandbox& sandbox, PartRole role,
               const QString& name, int count = 1);
// The one showing part with Role and Name; a part with an empty place when
// there is none or more than one.
AccessiblePart OnePart(const AccessibleDesktop& desktop, const KaironSandbox& sandbox,
                       PartRole role, const QString& name);
// The showing parts with Role and Name and their places, for a message
// that tells why a part was not found.
QString DescribeParts(const AccessibleDesktop& desktop, const KaironSandbox& sandbox, PartRole role,
                      const QString& name);
// The text of the table cell in the row of the cell named RowCell, below
// the column header named Column; empty when either is not shown.
QString CellText(const AccessibleDesktop& desktop, const KaironSandbox& sandbox,
                 const QString& rowCell, const QString& column);

}  // namespace kairon
