// With settings that cannot be written, the place of a window and a
// remembered answer cannot be kept: the window closes all the same, the
// action the user asked for is done, and the failure is told once.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "base/testing/RecordingUserMessages.h"
#include "model/Tasks.h"
#include "model/testing/TreeTestLibrary.h"
#include "platform/settings/ConfFileSettingsStore.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "ui/dialogs/OperationQuestionBoxes.h"
#include "ui/dialogs/TodoEditor.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/testing/ModalDeadline.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// The settings file's folder cannot be made: a file of its name is in the
// way, which refuses the write also to root.
struct UnwritableSettings {
    UnwritableSettings() {
        QFile blocker(home.Path() + "/Quenmark");
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    TemporaryConfigHome home;
    ConfFileSettingsStore file;
    ScopedSettingsStore installed{file};
};

// Runs Step once on the first modal window of type T that shows.
template <typename T>
class WhenShown : public QObject {
public:
    explicit WhenShown(std::function<void(T&)> step) : step_(std::move(step)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
            if (window == nullptr || done_) return;
            done_ = true;
            step_(*window);
        });
        timer_.start(5);
    }

private:
    std::function<void(T&)> step_;
    bool done_ = false;
    QTimer timer_;
};

struct Fixture {
    Fixture() { TestApplication(); }

    TTodoEditorHost EditorHost() {
        TTodoEditorHost host;
        host.Project = [this] { return &tree.project; };
        return host;
    }
    TCommentElement* NewTask(bool active) {
        TCommentElement* task = project->Tasks.Add();
        task->ActionItem = "Fix the login form";
        if (active) task->Start();
        return task;
    }

    UnwritableSettings settings;
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "Website");
};

template <typename T>
T* Child(QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

// Each returns whether what the user asked for was done; the window closed
// when it returns at all.
bool EditorOk(Fixture& fx) {
    TCommentElement* task = fx.NewTask(false);
    const WhenShown<TfComment> user([](TfComment& editor) {
        Child<QPlainTextEdit>(editor, "actit")->setPlainText("Renamed");
        Child<QPushButton>(editor, "Ok")->click();
    });
    TfComment editor(fx.EditorHost());
    return editor.Execute(*task, *fx.project) && task->ActionItem == "Renamed";
}

bool EditorCancel(Fixture& fx) {
    TCommentElement* task = fx.NewTask(false);
    const WhenShown<TfComment> user(
        [](TfComment& editor) { Child<QPushButton>(editor, "Cancel")->click(); });
    TfComment editor(fx.EditorHost());
    return !editor.Execute(*task, *fx.project);
}

bool EditorEscape(Fixture& fx) {
    TCommentElement* task = fx.NewTask(false);
    const WhenShown<TfComment> user([](TfComment& editor) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&editor, &escape);
    });
    TfComment editor(fx.EditorHost());
    return !editor.Execute(*task, *fx.project);
}

// Yes with "Don't show this question again" ticked: the answer would be
// remembered.
bool QuestionYes(Fixture& fx) {
    TCommentElement* task = fx.NewTask(true);
    const WhenShown<TuMsg> user([](TuMsg& question) {
        Child<QCheckBox>(question, "cShowAg")->setChecked(true);
        Child<QPushButton>(question, "Yes")->click();
    });
    return FinishTodoItem(fx.project, task, true, OperationQuestionBoxes()) && task->IsFinished();
}

const struct {
    const char* name;
    bool (*run)(Fixture&);
} kCases[] = {
    {"to-do editor's Ok", EditorOk},
    {"to-do editor's Cancel", EditorCancel},
    {"to-do editor's Esc", EditorEscape},
    {"a question's Yes", QuestionYes},
};

TEST(UnwritableSettings, WindowsCloseAndActionsAreDoneAndTheFailureIsToldOnce) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Fixture fx;
        RecordingUserMessages messages;
        const ModalDeadline deadline;

        EXPECT_TRUE(c.run(fx));
        EXPECT_TRUE(c.run(fx)) << "the second time";

        ASSERT_EQ(messages.messages.size(), 1) << messages.Texts().join('\n').toStdString();
        EXPECT_TRUE(messages.messages[0].text.contains(SettingsFilePath()))
            << messages.messages[0].text.toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
}  // namespace kairon
