/*
 * Checks the description editor against one fixture item whose window lines include captionless
 * ones and whose check strings do not match the captioned lines. The item is loaded either
 * directly or through Execute. Execute is driven by WhenShown, which acts once the modal loop is
 * running. Most checks read child widgets by object name and compare the item's fields or
 * serialized bytes afterwards. The last test calls the category selector directly with a category
 * file it cannot read.
 */
#include "ui/appbase/AppBaseDescEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "base/BinaryStream.h"
#include "model/AppBase.h"
#include "model/testing/LogFixtures.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "tracking/Variables.h"
#include "ui/kit/ConfigModeHooks.h"
#include "ui/testing/ModalDeadline.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// Four window lines, of which only the first and third have a caption; the first carries "<%>" and
// is the one shown bold. Both project flags are set, so loading has to pick one box.
TAppBaseItem FixtureItem() {
    TAppBaseItem item;
    item.ExeName = "gizmo";
    item.ShowAs = "gizmo";
    item.Comments = "first seen at work";
    item.WindowLines =
        "Report.txt - "
        "Gizmo<|>GizmoMain<%>\r\n<|>GizmoTip\r\nFind<|>GizmoDialog\r\n<|>GizmoShadow<%>";
    // Longer than the two lines with a caption.
    item.SingleChecks = "011111";
    // Indexed like the window lines: the first line is ticked, the third has no digit. After Ok
    // only the first of the two kept lines stays ticked, which gives "10".
    item.ProjectChecks = "1";
    // Both set at once; the editor keeps the projects box, and Ok then writes NoProjects as 0.
    item.SupportsProjects = 1;
    item.NoProjects = 1;
    return item;
}

// Serializes the item with its own stream writer, so two items can be compared byte for byte,
// including fields the tests never name.
QByteArray Bytes(const TAppBaseItem& item) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter out(buffer);
    item.SaveToStream(out);
    return bytes;
}

// Runs Act once the editor shows modally; at the deadline fails the test
// and closes the editor.
void WhenShown(TfAppBaseDescEd& editor, std::function<void()> act) {
    // A child of the editor, so it dies with it; each branch calls deleteLater on it before
    // acting, so act runs at most once.
    auto* poll = new QTimer(&editor);
    const QDeadlineTimer deadline(kPollDeadline);
    QObject::connect(poll, &QTimer::timeout, &editor, [&editor, poll, deadline, act] {
        // Visibility alone is not enough: the check waits until the editor is the active modal
        // widget, that is, until exec has entered its loop.
        if (editor.isVisible() && QApplication::activeModalWidget() == &editor) {
            poll->deleteLater();
            act();
        } else if (deadline.hasExpired()) {
            poll->deleteLater();
            ADD_FAILURE() << "the editor never showed";
            // Ends exec with a result other than Ok, so Execute returns and the test can report
            // the failure instead of hanging.
            editor.done(2);
        }
    });
    poll->start(10);
}

class DescEditorTest : public ::testing::Test {
protected:
    DescEditorTest() { settings.WriteString("VexoHints\\AllHints", "Visible", "0"); }
    template <typename T>
    T* Child(const char* name) {
        // On a missing child the test records a failure with the object name and still returns the
        // null pointer.
        T* child = editor.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QStringList Lines(const char* list) {
        QStringList lines;
        auto* widget = Child<QListWidget>(list);
        for (int i = 0; i < widget->count(); ++i) lines << widget->item(i)->text();
        return lines;
    }

    // Declared first, so the application exists before the editor member below is constructed.
    QApplication& app = TestApplication();  // before any widget
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    // The host's chooser returns "Office\\Text" at once without opening any selector, so clicking
    // Button3 sets that category.
    TfAppBaseDescEd editor{{[](const QString&) { return std::optional<QString>("Office\\Text"); }}};
};

TEST_F(DescEditorTest, LinesWithoutACaptionAreLeftOutAndDroppedByOk) {
    TAppBaseItem item = FixtureItem();
    editor.LoadFromItem(item);
    EXPECT_EQ(editor.windowTitle(), "Description Editor -- [gizmo]");
    EXPECT_EQ(Lines("e12"), QStringList({"Report.txt - Gizmo", "Find"}));
    EXPECT_EQ(Lines("e22"), Lines("e12"));
    auto* e12 = Child<QListWidget>("e12");
    // A top-level window's line is bold; the check box stays Qt's.
    EXPECT_TRUE(e12->item(0)->font().bold());
    EXPECT_FALSE(e12->item(1)->font().bold());
    EXPECT_EQ(e12->item(0)->checkState(), Qt::Unchecked);
    // Digits are read by original line position: "011111" gives '0' to the first line and '1' to
    // the third ("Find"), the second line being left out.
    EXPECT_EQ(e12->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(Child<QListWidget>("e22")->item(0)->checkState(), Qt::Checked);

    Child<QLineEdit>("e1")->setText("Gizmo Writer");
    Child<QToolButton>("Button3")->click();
    editor.SaveToItem(item);
    EXPECT_EQ(item.ShowAs, "Gizmo Writer");
    EXPECT_EQ(item.Category, "Office\\Text");
    EXPECT_EQ(item.Comments, "first seen at work");
    // The captionless lines and their digits are gone: SingleChecks "011111" becomes "01" and
    // ProjectChecks "1" becomes "10".
    EXPECT_EQ(item.WindowLines, "Report.txt - Gizmo<|>GizmoMain<%>\r\nFind<|>GizmoDialog");
    EXPECT_EQ(item.SingleChecks, "01");
    EXPECT_EQ(item.ProjectChecks, "10");
    EXPECT_TRUE(item.IsDescribed());
}

TEST_F(DescEditorTest, OnlyOneProjectBoxStaysTicked) {
    editor.LoadFromItem(FixtureItem());
    auto* c11 = Child<QCheckBox>("c11");
    auto* c21 = Child<QCheckBox>("c21");
    EXPECT_FALSE(c11->isChecked());
    EXPECT_TRUE(c21->isChecked());
    EXPECT_FALSE(Child<QListWidget>("e12")->isEnabled());
    EXPECT_FALSE(Child<QPlainTextEdit>("e13")->isEnabled());
    EXPECT_TRUE(Child<QListWidget>("e22")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>("e23")->isEnabled());

    c11->click();
    EXPECT_TRUE(c11->isChecked());
    EXPECT_FALSE(c21->isChecked());
    EXPECT_TRUE(Child<QListWidget>("e12")->isEnabled());
    EXPECT_TRUE(Child<QPlainTextEdit>("e13")->isEnabled());
    EXPECT_FALSE(Child<QListWidget>("e22")->isEnabled());

    c21->click();
    EXPECT_FALSE(c11->isChecked());
    EXPECT_TRUE(c21->isChecked());
}

TEST_F(DescEditorTest, CancelAndEscapeLeaveTheItemAsItWas) {
    // One editor serves both ways in turn, so a second Execute on the same editor is covered too.
    for (const char* way : {"Cancel", "Escape"}) {
        SCOPED_TRACE(way);
        TAppBaseItem item = FixtureItem();
        const QByteArray before = Bytes(item);
        // Set inside the action; it proves the action really ran before Execute returned.
        bool closed = false;
        WhenShown(editor, [&] {
            Child<QLineEdit>("e1")->setText("Changed");
            Child<QListWidget>("e12")->item(0)->setCheckState(Qt::Checked);
            if (QString(way) == "Cancel") Child<QPushButton>("Button2")->click();
            else editor.reject();
            closed = true;
        });
        EXPECT_FALSE(editor.Execute(item));
        EXPECT_TRUE(closed);
        EXPECT_EQ(Bytes(item), before);
    }
}

TEST_F(DescEditorTest, OkWritesTheItem) {
    TAppBaseItem item = FixtureItem();
    WhenShown(editor, [&] {
        Child<QLineEdit>("e41")->setText("https://gizmo.example");
        Child<QPushButton>("Button1")->click();
    });
    EXPECT_TRUE(editor.Execute(item));
    EXPECT_EQ(item.Url, "https://gizmo.example");
    EXPECT_EQ(item.SupportsProjects, 1);
    EXPECT_EQ(item.NoProjects, 0);
}

// Points ShippedData at a temporary folder holding a category file the selector cannot read, and
// counts the enter and leave hooks of configuration mode.
TEST_F(DescEditorTest, ADamagedCategoryFileIsRaisedWithTheModeLeft) {
    QTemporaryDir shipped;
    ASSERT_TRUE(QDir(shipped.path()).mkpath("ElLibs"));
    WriteFileBytes(shipped.filePath("ElLibs/category.tre"), "Office\n\t\t\tToo deep\n");
    const QString keptFolder = Folders.ShippedData;
    Folders.ShippedData = shipped.path() + "/";
    int configMode = 0;
    ControllerConfigMode() = {[&] { ++configMode; }, [&] { --configMode; }};
    // A selector that opened anyway is closed at the deadline, failing the test.
    const ModalDeadline deadline;
    // Out of the click it goes on to the program's error routing; the editor
    // stays open with its edits.
    EXPECT_THROW(ChooseCategoryWithSelector("Office"), std::runtime_error);
    // Back at zero although the call threw: the mode was either never entered or was left again on
    // the way out.
    EXPECT_EQ(configMode, 0);
    ControllerConfigMode() = {};
    // Restores the global folder so later tests see the real shipped data.
    Folders.ShippedData = keptFolder;
}

}  // namespace
}  // namespace kairon
