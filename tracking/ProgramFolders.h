#pragma once
// Where the program keeps its files.
//
// The program folder is the user's own writable folder
// $XDG_DATA_HOME/Quenmark/Kairon/ (see UserDataFolder) with its subfolders for projects, element
// libraries, documents, report templates and autogroup templates. Read-only
// files that ship with the program (element library, category tree, hint
// texts, templates) live in the shipped data folder: <executable folder>/
// ../share/kairon/ when that exists (build tree, relocated install), else the
// configured install location. Every folder path ends in "/".
#include <QString>
#include <QStringList>

namespace kairon {

struct ProgramFolders {
    QString Program;
    QString Projects;
    QString ElLibs;
    QString Docs;
    QString Templates;
    QString AutoGrp;
    QString ShippedData;
    QString Install;  // folder of the executables (launcher, hook library)
};

// Works out every folder from the environment and the executable's folder.
ProgramFolders LocateProgramFolders(const QString& executableFolder);

// Creates the program folder and its five subfolders, with missing parents.
// Returns false when one of them could not be made.
bool CreateProgramFolders(const ProgramFolders& folders);

// Removes the temporary files that saves cut short by a crash or a kill left
// in the folders the program writes its files to (Projects, ElLibs, AutoGrp
// and BackupFolder): only regular files named by the pattern of
// CreateFileBeside (platform/AtomicFile.h). Returns how many were removed.
int RemoveInterruptedSaves(const ProgramFolders& folders, const QString& backupFolder);

struct TSeedResult {
    int Copied = 0;
    // Names in the template folder where a link stands instead of a file.
    QStringList LinksLeftAlone;
};

// Copies every shipped report template that the user's template folder lacks.
// Files already there are left as they are, and so is a link, dangling or
// not: nothing is ever written through one.
TSeedResult SeedTemplates(const ProgramFolders& folders);

}  // namespace kairon
