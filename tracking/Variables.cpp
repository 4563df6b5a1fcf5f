#include "tracking/Variables.h"

#include <unistd.h>
#include <QCoreApplication>
#include <exception>

#include "base/Assert.h"
#include "base/ProcessLibrary.h"
#include "base/UserMessages.h"
#include "platform/settings/ConfFileSettingsStore.h"
#include "platform/settings/SettingsError.h"
#include "tracking/Hints.h"
#include "tracking/LostRecords.h"
#include "tracking/ProductInfo.h"
#include "tracking/ProgramTracking.h"
#include "tracking/ReleaseGlobal.h"
#include "tracking/SettingsFailures.h"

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

bool EndByUser = false;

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
    const TSeedResult seeded = SeedTemplates(Folders);
    if (!seeded.LinksLeftAlone.isEmpty()) {
        UserMessages().Show(
            MessageKind::Warning, QString::fromUtf8(kProductName),
            QStringLiteral("These names in the report templates folder are links; the "
                           "shipped templates were not copied over them:\n%1")
                .arg(seeded.LinksLeftAlone.join(u'\n')));
    }
}

// One step of the orderly end: what the user is told when it fails, and the
// work. Every step does nothing when its object is gone already.
struct FinalizeStep {
    const char* failure;
    void (*run)();
};

// The orderly end, in this order.
constexpr FinalizeStep kFinalizeSteps[] = {
    {"The input watch could not be stopped.", StopHookProcessor},
    {"The project could not be saved.", SaveCurrentProject},
    {"The file of unknown applications could not be saved.", ReleaseAppBase},
    {"The project could not be closed.", ReleaseProjectLoader},
    // After the project closed: its open record was the last to be written.
    {"Records of the activity log could not be written.", ThrowIfRecordsWereLost},
    {"The element library could not be released.",
     [] {
         SetElementLibrary(nullptr);
         ElementLib = nullptr;  // the loader's, released with it
     }},
    {"The settings could not be saved.",
     [] {
         if (fConf) fConf->Save();
     }},
    {"The settings could not be released.", [] { ReleaseGlobal(fConf); }},
    {"The error handler could not be released.", [] { ReleaseGlobal(AppErrorHandler); }},
    {"The hint texts could not be released.", [] { HintsList.clear(); }},
};

void ReportFailedStep(const FinalizeStep& step, const char* reason) {
    UserMessages().Show(MessageKind::Error, QString::fromUtf8(kProductName),
                        QString::fromUtf8(step.failure) + u'\n' + QString::fromUtf8(reason));
}

bool RunStep(const FinalizeStep& step) {
    try {
        step.run();
        return true;
    } catch (const SettingsError& e) {
        // It names what could not be saved, the file and the reason itself.
        TellSettingsFailure(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        ReportFailedStep(step, e.what());
    } catch (...) {
        ReportFailedStep(step, "Unknown error");
    }
    return false;
}

}  // namespace

bool RestorePositionsFor(const QStringList& arguments) {
    return arguments.value(1).toLower() != QLatin1String("-nopos");
}

void InitVariables(const StartupEnvironment& environment) {
    ForgetToldSettingsFailures();
    SetSettingsNotices([](const QString& text) {
        UserMessages().Show(MessageKind::Warning, QString::fromUtf8(kProductName), text);
    });
    SetFolderGlobals(environment.ExecutableFolder);
    OwnProcessId = static_cast<uint32_t>(getpid());
    LoadHints(Folders.ShippedData + "Docs/hints.ini", HintsList);
    RestorePositions = RestorePositionsFor(environment.Arguments);
    AppErrorHandler = std::make_unique<TAppErrorHandler>();
    fConf = std::make_unique<TConfStore>(ProjectsFolder, environment.ScreenWidth,
                                         Folders.Install);
    // Only the holder of the instance lock gets here, so no save is running.
    RemoveInterruptedSaves(Folders, fConf->AutoBkpFolder);
    RemoveSettingsLeftovers();
    auto library = std::make_unique<TElementLibrary>(Folders.ShippedData + "ElLibs/default.elb");
    ElementLib = library.get();
    SetElementLibrary(ElementLib);
    OwnWindowActive = false;
    StartTracking(std::move(library), Folders.Install);
}

bool FinalizeVariables() {
    bool allDone = true;
    for (const FinalizeStep& step : kFinalizeSteps) allDone = RunStep(step) && allDone;
    return allDone;
}

void CloseApplication(TEndRequest request) {
    if (!ApplicationClosing) EndByUser = request == TEndRequest::ByUser;
    ApplicationClosing = true;
    // quit() before the loop runs does nothing; the program block tests the
    // flag before it enters the loop.
    QCoreApplication::quit();
}

bool IsApplicationClosing() { return ApplicationClosing; }

bool EndChosenByUser() { return ApplicationClosing && EndByUser; }

void SaveAndUpdateConfigData() {
    KAIRON_ASSERT(fConf != nullptr, "SaveAndUpdateConfigData: fConf = nil");
    try {
        fConf->Save();
    } catch (const SettingsError& e) {
        // Told here, or already by the dialog's placement, which failed
        // the same way as it closed; raised on, the error would be told a
        // second time by the handler of uncaught errors.
        TellSettingsFailure(QString::fromUtf8(e.what()));
    }
}

QString GetHintText(const QString& Key) { return FindHintText(HintsList, Key); }

}  // namespace kairon
