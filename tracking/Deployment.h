#pragma once
// Where the program's site and mailboxes are: the shipped "deployment.ini",
// written by the build. A missing file or key, and a value that is no plain
// host name or IPv4 address (optionally with ":port") for the site, or no
// plain mail address ("name@host") for a mailbox, read as empty: blanks, a
// leading "-" that a mail program would take for an option, a scheme or a
// path never reach a command. An empty value keeps its command disabled.
#include <QString>

namespace kairon {

struct TDeployment {
    QString SiteHost;        // [Site] Host
    QString BugAddress;      // [Mail] BugAddress
    QString InfoAddress;     // [Mail] InfoAddress
    QString AppsAddress;     // [Mail] AppsAddress
    QString SupportAddress;  // [Mail] SupportAddress
};

TDeployment ReadDeployment(const QString& file);

// The shipped file in Folders.ShippedData.
TDeployment ShippedDeployment();

}  // namespace kairon
