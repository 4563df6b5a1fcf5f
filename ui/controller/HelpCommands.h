#pragma once
// The controller's help and web commands: the shipped help and tutorial
// pages open in the desktop's browser; the program's web pages open only
// when the deployment names a site, and stay disabled otherwise.
#include <QString>

namespace kairon {

class TDataMod;

// DocsFolder holds the shipped pages (ends in "/"); SiteHost is the
// deployment's, empty for none.
void ProvideHelpCommands(TDataMod& dataMod, const QString& docsFolder, const QString& siteHost);

}  // namespace kairon
