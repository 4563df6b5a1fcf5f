#include "tracking/Variables.h"

#include <QCoreApplication>
#include <unistd.h>

#include "base/Assert.h"
#include "base/ProcessLibrary.h"
#include "tracking/Hints.h"
#include "tracking/ProgramTracking.h"

namespace kairon {

ProgramFolders Folders;
QString ProgramFolder;
QString ProjectsFolder;
QString ElLibsFolder;
QString DocsFolder;
QString TemplatesFolder;
QString AutoGrpFolder;
uint32_t OwnProcessId = 0;
bool RestorePositions = true;
std::atomic<bool> ApplicationClosing{false};
QStringList HintsList;
std::unique_ptr<TAppErrorHandler> AppErrorHandler;
std::unique_ptr<TConfStore> fConf;
TElementLibrary* ElementLib = nullptr;
std::atomic<bool> OwnWindowActive{false};

namespace {

void SetFolderGlobals(const QString& executableFolder) {
    Folders = LocateProgramFolders(executableFolder);
    ProgramFolder = Folders.Program;
    ProjectsFolder = Folders.Projects;
    ElLibsFolder = Folders.ElLibs;
    DocsFolder = Folders.Docs;
    TemplatesFolder = Folders.Templates;
    AutoGrpFolder = Folders.AutoGrp;
    // A folder that cannot be made is reported by the first file operation in it.
    CreateProgramFolders(Folders);
    SeedTemplates(Folders);
}

// Hands the object out of its global before destroying it, so nothing can
// reach an object that is being released.
template <typename T>
void Release(std::unique_ptr<T>& global) {
    std::unique_ptr<T> object = std::move(global);
    object.reset();
}

}  // namespace

bool RestorePositionsFor(const QStringList& arguments) {
    return arguments.value(1).toLower() != QLatin1String("-nopos");
}

void InitVariables(const StartupEnvironment& environment) {
    SetFolderGlobals(environment.ExecutableFolder);
    OwnProcessId = static_cast<uint32_t>(getpid());
    LoadHints(Folders.ShippedData + "Docs/hints.ini", HintsList);
    RestorePositions = RestorePositionsFor(environment.Arguments);
    AppErrorHandler = std::make_unique<TAppErrorHandler>();
    fConf = std::make_unique<TConfStore>(ProjectsFolder, environment.ScreenWidth,
                                         Folders.Install);
    auto library = std::make_unique<TElementLibrary>(Folders.ShippedData + "ElLibs/default.elb");
    ElementLib = library.get();
    SetElementLibrary(ElementLib);
    OwnWindowActive = false;
    StartTracking(std::move(library), Folders.Install);
}

void FinalizeVariables() {
    EndTracking();
    SetElementLibrary(nullptr);
    ElementLib = nullptr;
    if (fConf) {
        fConf->Save();
        Release(fConf);  // saves once more on destruction
    }
    Release(AppErrorHandler);
    HintsList.clear();
}

void CloseApplication() {
    ApplicationClosing = true;
    // quit() before the loop runs does nothing; the program block tests the
    // flag before it enters the loop.
    QCoreApplication::quit();
}

bool IsApplicationClosing() { return ApplicationClosing; }

void SaveAndUpdateConfigData() {
    KAIRON_ASSERT(fConf != nullptr, "SaveAndUpdateConfigData: fConf = nil");
    fConf->Save();
}

QString GetHintText(const QString& Key) { return FindHintText(HintsList, Key); }

}  // namespace kairon
