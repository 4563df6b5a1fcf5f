#include "ui/controller/ProjectFileCommands.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

#include "base/FileNames.h"
#include "base/UserMessages.h"
#include "model/Broadcast.h"
#include "tracking/ProductInfo.h"
#include "tracking/ProjectLoader.h"
#include "ui/controller/DataMod.h"
#include "ui/controller/NewProjectName.h"
#include "ui/kit/Forms.h"

namespace kairon {

namespace {

using THost = std::shared_ptr<const TProjectFileHost>;

const QString kProjectFileExt = QStringLiteral(".tpr");

void Tell(MessageKind kind, const QString& text) {
    UserMessages().Show(kind, QString::fromLatin1(kProductName), text);
}

void ShowError(const std::exception& e) {
    Tell(MessageKind::Error, QString::fromStdString(e.what()));
}

// False, with the modal window raised, when replacing the project now
// would free what that window holds.
bool MayReplaceProject(const TProjectFileHost& host) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || (host.MayReplaceUnder && host.MayReplaceUnder(modal))) return true;
    modal->raise();
    modal->activateWindow();
    return false;
}

// An open that fails after the loader closed the old project leaves none
// loaded; tracking would stop without a word.
void LoadAProjectAgain(TProjectLoader& loader, const QString& previous, const QString& folder) {
    for (const QString& path : {previous, folder + QStringLiteral("default")}) {
        if (loader.IsLoaded()) return;
        if (path.isEmpty()) continue;
        try {
            loader.Open(path, !TProjectLoader::ProjectExists(path));
        } catch (const std::exception& e) {
            ShowError(e);
        }
    }
}

// Runs Step, which replaces the loaded project; its error is shown after a
// project is loaded again.
void ReplaceProject(TProjectLoader& loader, const QString& folder,
                    const std::function<void()>& step) {
    const QString previous = loader.FileName();
    try {
        step();
    } catch (const std::exception& e) {
        LoadAProjectAgain(loader, previous, folder);
        ShowError(e);
    }
}

void OpenProjectFile(const TProjectFileHost& host, TProjectLoader& loader) {
    const QString chosen = host.Dialogs.OpenProject(host.ProjectsFolder);
    if (chosen.isEmpty()) return;
    // A project is its path with ".tpr" added: "X.TPR" would open "X.tpr".
    if (!chosen.endsWith(kProjectFileExt)) {
        Tell(MessageKind::Warning,
             QStringLiteral("\"%1\" is not a project file: the name of a project file ends in "
                            "\"%2\".")
                 .arg(QFileInfo(chosen).fileName(), kProjectFileExt));
        return;
    }
    ReplaceProject(loader, host.ProjectsFolder, [&] { loader.Open(RemoveFileExt(chosen), false); });
    PostToAllForms(WM_ELEMENTSCHANGED);
}

// The save goes to the chosen name with its extension replaced by ".tpr",
// and the log of that name is replaced by the project's own.
bool MaySaveOver(const TProjectFileHost& host, const QString& path) {
    const QFileInfo file(path + kProjectFileExt);
    const QFileInfo log(path + QStringLiteral(".log"));
    if (file.exists())
        return host.Dialogs.YesNo(
            QStringLiteral("\"%1\" already exists.\nDo you want to replace it and its log \"%2\"?")
                .arg(file.fileName(), log.fileName()));
    if (log.exists())
        return host.Dialogs.YesNo(
            QStringLiteral("\"%1\" already exists.\nDo you want to replace it?")
                .arg(log.fileName()));
    return true;
}

void SaveProjectFileAs(const TProjectFileHost& host, TProjectLoader& loader) {
    const auto posted = qScopeGuard([] { PostToAllForms(WM_ELEMENTSCHANGED); });
    const QString chosen = host.Dialogs.SaveProject(host.ProjectsFolder);
    if (chosen.isEmpty()) return;
    const QString path = RemoveFileExt(chosen);
    // Its own name is a plain save, which replaces nothing of another project.
    if (path != loader.FileName() && !MaySaveOver(host, path)) return;
    try {
        loader.SaveAsWithLog(path);
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

void SaveProjectFile(TProjectLoader& loader) {
    try {
        loader.Save();
    } catch (const std::exception& e) {
        ShowError(e);
        return;
    }
    Tell(MessageKind::Information, QStringLiteral("Project was stored"));
}

void ClearProjectFile(const TProjectFileHost& host, TProjectLoader& loader) {
    if (!host.Dialogs.YesNo(QStringLiteral("Do you want to clear the current project file?")))
        return;
    ReplaceProject(loader, host.ProjectsFolder, [&] { loader.ClearProject(); });
    PostToAllForms(WM_ELEMENTSCHANGED);
}

void NewProjectFile(const TProjectFileHost& host, TProjectLoader& loader) {
    const std::optional<QString> typed =
        host.Dialogs.Input(QStringLiteral("New project file"),
                           QStringLiteral("Please enter the name of the new project file"));
    if (!typed) return;
    const TNewProjectName checked = CheckNewProjectName(*typed);
    if (checked.kind == TNewProjectName::Nothing) return;
    if (checked.kind == TNewProjectName::Invalid) {
        Tell(MessageKind::Warning, QStringLiteral("Invalid project file name: \"%1\"").arg(*typed));
        return;
    }
    ReplaceProject(loader, host.ProjectsFolder,
                   [&] { loader.Open(host.ProjectsFolder + checked.name, true); });
    PostToAllForms(WM_ELEMENTSCHANGED);
}

// Runs Command on the loaded project inside the bracket; a command that
// replaces the project first checks that no window holds it.
void Provide(TDataMod& dataMod, QAction* action, const THost& host, bool replaces,
             void (*command)(const TProjectFileHost&, TProjectLoader&)) {
    dataMod.ProvideCommand(action, [host, replaces, command] {
        TProjectLoader* loader = host->Loader();
        if (!loader || (replaces && !MayReplaceProject(*host))) return;
        TConfigModeScope mode(host->ConfigMode);
        command(*host, *loader);
    });
}

}  // namespace

void ProvideProjectFileCommands(TDataMod& dataMod, TProjectFileHost host) {
    const auto shared = std::make_shared<const TProjectFileHost>(std::move(host));
    Provide(dataMod, dataMod.ActionOpenPrjFile, shared, true, OpenProjectFile);
    Provide(dataMod, dataMod.ActionSavePrjFileAs, shared, true, SaveProjectFileAs);
    Provide(dataMod, dataMod.ActionSavePrjFile, shared, false,
            [](const TProjectFileHost&, TProjectLoader& loader) { SaveProjectFile(loader); });
    Provide(dataMod, dataMod.ActionClearPrjFile, shared, true, ClearProjectFile);
    Provide(dataMod, dataMod.ActionNewPrjFile, shared, true, NewProjectFile);
}

}  // namespace kairon
