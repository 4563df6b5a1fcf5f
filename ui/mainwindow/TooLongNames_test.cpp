// Every place where the user names something refuses a name the project file
// cannot store, before anything changes: such a name would make every later
// save fail.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/testing/RecordingUserMessages.h"
#include "model/Tasks.h"
#include "ui/dialogs/PrjGroups.h"
#include "ui/dialogs/Teacher.h"
#include "ui/dialogs/TodoEditor.h"
#include "ui/mainwindow/PropPage.h"
#include "ui/operations/ProjectPrompt.h"
#include "ui/testing/MainWindowFixture.h"
#include "ui/testing/ModalDeadline.h"

namespace kairon {
namespace {

// The longest name the file's length field can count (65535 UTF-8 bytes),
// and one byte more; made of a character of three bytes, so that a check
// counting characters would let both through, and a line edit (32767
// characters at most) holds them whole.
const QString kLongest = QString(21845, QChar(0x20AC));
const QString kTooLong = kLongest + QLatin1Char('x');
// An expression of one byte more than that which still compiles: the
// expression engine refuses long patterns only by their compiled size.
QString TooLongExpression() {
    return QStringLiteral("(?#") + QString(21844, QChar(0x20AC)) + QLatin1Char(')');
}

QByteArray Saved(TProject& project) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    project.SaveToStream(buffer);
    return buffer.data();
}

struct Place {
    const char* name;
    std::function<void(MainWindowFixture&, const QString&)> enter;
};

// The prompt the program gives the windows that add projects.
std::function<TPrjElement*()> Prompting(MainWindowFixture& fx, const QString& name) {
    return [&fx, name] {
        return CreateProjectByPrompt(*fx.project, [name] { return std::optional(name); });
    };
}

void MainWindowAddProject(MainWindowFixture& fx, const QString& name) {
    fx.newProjectName = name;
    auto window = fx.MakeWindow();
    window->AddProject->trigger();
}

void NewApplicationName(MainWindowFixture& fx, const QString& name) {
    TTeacherHost host;
    host.ListSource = {[&fx] { return fx.project; }, [] { return true; }};
    TTeacher dialog(*fx.project, fx.store.conf, host);
    dialog.FillControls(*fx.writer);
    dialog.AppName()->setText(name);
    dialog.AssociateButton()->click();
    // The modal loop ends only when the window closed; the choices follow.
    if (dialog.isHidden() && dialog.result() == QDialog::Accepted) dialog.ApplyChoices();
}

void NewApplicationNewProject(MainWindowFixture& fx, const QString& name) {
    TTeacherHost host;
    host.ListSource = {[&fx] { return fx.project; }, [] { return true; }};
    host.CreateProjectByPrompt = Prompting(fx, name);
    TTeacher dialog(*fx.project, fx.store.conf, host);
    dialog.FillControls(*fx.writer);
    dialog.NewButton()->click();
}

void AutogroupAddNew(MainWindowFixture& fx, const QString& name) {
    TPrjGroupsHost host;
    host.ListSource = {[&fx] { return fx.project; }, [] { return true; }};
    host.CreateProjectByPrompt = Prompting(fx, name);
    TfPrjGroups dialog(*fx.project, fx.store.conf, host);
    dialog.FillControls(nullptr);
    dialog.AddNew()->trigger();
}

void PropertyPage(MainWindowFixture& fx, const char* field, const QString& text,
                  const std::optional<QString>& expression = std::nullopt) {
    fx.store.conf.DumbMode = false;
    TPropPageHost host;
    host.Project = [&fx] { return fx.project; };
    host.AskExpression = [expression] { return expression; };
    TfrPropPage page(fx.store.conf, host);
    page.ShowElement(fx.writer->GUID);
    if (field) page.findChild<QLineEdit*>(QString::fromLatin1(field))->setText(text);
    QCoreApplication::processEvents();
    const char* button = expression ? "prb6" : "btApply";
    page.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

void PropertyPageRename(MainWindowFixture& fx, const QString& name) {
    PropertyPage(fx, "pre1", name);
}

void PropertyPageExpression(MainWindowFixture& fx, const QString&) {
    PropertyPage(fx, "pre6", TooLongExpression());
}

// The new entry's caption holds the expression.
void PropertyPageAddExpression(MainWindowFixture& fx, const QString&) {
    PropertyPage(fx, nullptr, {}, TooLongExpression());
}

// The user types the text into the field and presses Ok; when the editor
// stays open, Cancel.
void TodoEditorOk(MainWindowFixture& fx, const char* field, const QString& text) {
    TTodoEditorHost host;
    host.Project = [&fx] { return fx.project; };
    TfComment editor(host);
    const ModalDeadline deadline;
    QTimer::singleShot(0, &editor, [&editor, field, text] {
        editor.findChild<QPlainTextEdit*>(QString::fromLatin1(field))->setPlainText(text);
        editor.findChild<QPushButton*>(QStringLiteral("Ok"))->click();
        if (editor.isVisible()) editor.findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
    });
    editor.Execute(*fx.website->Tasks.Items(0), *fx.website);
}

void TodoActionItem(MainWindowFixture& fx, const QString& text) { TodoEditorOk(fx, "actit", text); }

void TodoDescription(MainWindowFixture& fx, const QString& text) { TodoEditorOk(fx, "desc", text); }

const Place kPlaces[] = {
    {"main window's new project", MainWindowAddProject},
    {"new application's name", NewApplicationName},
    {"new application's new project", NewApplicationNewProject},
    {"autogroups' Add new", AutogroupAddNew},
    {"property page's name", PropertyPageRename},
    {"property page's expression", PropertyPageExpression},
    {"property page's added expression", PropertyPageAddExpression},
    {"to-do editor's action item", TodoActionItem},
    {"to-do editor's description", TodoDescription},
};

TEST(TooLongNames, EveryPlaceRefusesANameTheFileCannotStoreAndTheNextSaveSucceeds) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        MainWindowFixture fx;
        fx.website->Tasks.AddTask("Short");
        fx.writer->Rules.SetAutoByCaption(true);
        fx.writer->Rules.Regexp = "Report";
        RecordingUserMessages messages;
        const QByteArray before = Saved(*fx.project);

        place.enter(fx, kTooLong);

        ASSERT_EQ(messages.messages.size(), 1) << messages.Texts().join('\n').toStdString();
        EXPECT_TRUE(messages.messages[0].text.contains("too long"))
            << messages.messages[0].text.toStdString();
        EXPECT_EQ(Saved(*fx.project), before);
        EXPECT_NO_THROW(fx.project->SaveToFile(fx.folder.filePath("project")));
    }
}

TEST(TooLongNames, ANameThatJustFitsIsTaken) {
    MainWindowFixture fx;
    RecordingUserMessages messages;
    PropertyPageRename(fx, kLongest);
    EXPECT_EQ(fx.writer->Caption, kLongest);
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_NO_THROW(fx.project->SaveToFile(fx.folder.filePath("project")));
}

}  // namespace
}  // namespace kairon
