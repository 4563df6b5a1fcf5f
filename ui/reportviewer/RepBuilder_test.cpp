/*
 * Drives the report viewer TfRepBuilder through RepBuilderFixture, which writes report definitions
 * into <name>.ini, opens the viewer, and records messages, opened URLs and the configuration-mode
 * count. Tests reach widgets by object name through Child and MenuAction, and choose reports
 * through Choose. Make runs a report while the progress window TfReportProcess is shown, and
 * DuringTheRun hooks into that window to click Stop or try to close mid-run. Results are checked
 * in three places: the viewer's shown page, $result.html, and the report's .ini, where the panel
 * settings are stored.
 */
#include "ui/reportviewer/RepBuilder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "model/PrjElement.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/StandInPrograms.h"
#include "reports/IniFile.h"
#include "reports/ReportList.h"
#include "ui/kit/DropDownButton.h"
#include "ui/reportviewer/ReportPeriods.h"
#include "ui/reportviewer/ReportProcess.h"
#include "ui/reportviewer/ReportSettings.h"
#include "ui/reportviewer/ReportView.h"
#include "ui/testing/RepBuilderFixture.h"

namespace kairon {
namespace {

// Looks a widget up by type and object name anywhere under Parent. A missing child throws, so a
// renamed widget fails the test with its name instead of dereferencing null.
template <typename T>
T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (!child) throw std::runtime_error(std::string("no child ") + name);
    return child;
}

// Matches the drop-down item's text exactly, including any trailing "...", and throws when no item
// matches.
QAction* MenuAction(TDropDownButton* button, const QString& text) {
    for (QAction* action : button->DropDownMenu()->actions())
        if (action->text() == text) return action;
    throw std::runtime_error("no menu item " + text.toStdString());
}

// setCurrentIndex alone does not emit activated, which Qt sends only for user picks. The signal is
// therefore emitted by hand, so the viewer reacts as it would to a choice in the list.
void Choose(TfRepBuilder& viewer, int entry) {
    auto* list = Child<QComboBox>(viewer, "lrep");
    list->setCurrentIndex(entry);
    emit list->activated(entry);
}

// Runs Step once, as soon as Viewer's progress window shows.
class DuringTheRun {
public:
    // The zero-interval timer fires on each pass of the event loop, so this works only while
    // something, here the run started by Make, keeps processing events. The timer stops before
    // Step runs, so Step runs once. Viewer and this object must outlive the run, since the lambda
    // keeps references to both.
    DuringTheRun(TfRepBuilder& viewer, std::function<void()> step) {
        QObject::connect(&timer_, &QTimer::timeout, [this, &viewer, step = std::move(step)] {
            const auto* progress = viewer.findChild<TfReportProcess*>();
            if (!progress || !progress->isVisible()) return;
            timer_.stop();
            step();
        });
        timer_.start(0);
    }

private:
    QTimer timer_;
};

// Counts "<p>" tags in a result page; the stop test uses this as its count of written records.
int Lines(const QByteArray& page) { return static_cast<int>(page.count("<p>")); }

class RepBuilderTest : public ::testing::Test {
protected:
    RepBuilderFixture f;
};

TEST_F(RepBuilderTest, ChoosingAReportShowsItsDescriptionAndOnlyItsPanels) {
    f.WriteReport("a", "ReptName=beta report\r\nPeriodSupported=1\r\nUnionsSupported=1\r\n", "About beta");
    f.WriteReport("b", "ReptName=Alpha\r\nIntervalSupported=1\r\nResultSupported=1\r\nStyleSupported=1\r\n"
                       "ResultCmt=rows\r\n", "About alpha");
    f.WriteReport("c", "ReptName=Gamma\r\n");
    auto viewer = f.Open();
    auto* list = Child<QComboBox>(*viewer, "lrep");
    // Entries are ordered by ReptName regardless of case, not by file name. File b comes first as
    // Alpha, and a byte order would put Gamma before beta report.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), "Alpha");
    EXPECT_EQ(list->itemText(1), "beta report");

    // Each flag is the expected visibility of the panel that the matching *Supported key turns on;
    // a key left out hides its panel.
    struct Case {
        int entry;
        const char* page;
        bool period, interval, unions, result, style;
    } cases[] = {
        {0, "About alpha", false, true, false, true, true},
        {1, "About beta", true, false, true, false, false},
        {2, "No description available", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Choose(*viewer, c.entry);
        EXPECT_TRUE(viewer->View().PlainText().contains(c.page));
        EXPECT_EQ(Child<QWidget>(*viewer, "pPeriod")->isVisibleTo(viewer.get()), c.period);
        EXPECT_EQ(Child<QWidget>(*viewer, "pInterval")->isVisibleTo(viewer.get()), c.interval);
        EXPECT_EQ(Child<QWidget>(*viewer, "pUnions")->isVisibleTo(viewer.get()), c.unions);
        EXPECT_EQ(Child<QWidget>(*viewer, "pResult")->isVisibleTo(viewer.get()), c.result);
        EXPECT_EQ(Child<QWidget>(*viewer, "pStyle")->isVisibleTo(viewer.get()), c.style);
        // Making is offered for any chosen report, while the result actions stay off until
        // something has been made.
        EXPECT_TRUE(Child<QPushButton>(*viewer, "Button1")->isEnabled());
        EXPECT_FALSE(Child<TDropDownButton>(*viewer, "acButton")->isEnabled());
    }
    // The chosen report's ResultCmt becomes the text of the resCnt label.
    Choose(*viewer, 0);
    EXPECT_EQ(Child<QLabel>(*viewer, "resCnt")->text(), "rows");
}

TEST_F(RepBuilderTest, MakeShowsTheResultAndASecondMakeShowsTheNewOne) {
    f.WriteReport("r", "ReptName=Records\r\n", "About records");
    auto viewer = f.Open();
    // Autohide starts checked, which is why a successful Make hides SidePanel.
    ASSERT_TRUE(Child<QCheckBox>(*viewer, "cbAutohide")->isChecked());
    Child<QPushButton>(*viewer, "Button1")->click();

    EXPECT_EQ(viewer->LastResult(), f.File("$result.html"));
    EXPECT_TRUE(viewer->View().PlainText().contains("Writer 1:30:00"));
    EXPECT_TRUE(Child<TDropDownButton>(*viewer, "acButton")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(*viewer, "SidePanel")->isVisibleTo(viewer.get()));

    // Changing a caption after the first Make shows that each Make reads the project tree afresh
    // rather than reusing the first page.
    f.report.writer->Caption = "Scribe";
    viewer->Make();
    EXPECT_TRUE(viewer->View().PlainText().contains("Scribe 1:30:00"));
    EXPECT_FALSE(viewer->View().PlainText().contains("Writer"));
    EXPECT_TRUE(f.messages.messages.isEmpty());
}

TEST_F(RepBuilderTest, TheProjectSelectionIsReadForEveryMake) {
    f.WriteReport("r", "ReptName=Records\r\nUnionsSupported=1\r\n");
    auto viewer = f.Open();
    auto* projects = Child<QListWidget>(*viewer, "unList");
    // Projects are not listed alphabetically: Website comes before Beta.
    ASSERT_EQ(projects->count(), 2);
    EXPECT_EQ(projects->item(0)->text(), "Website");
    EXPECT_EQ(projects->item(1)->text(), "Beta");
    Child<QCheckBox>(*viewer, "ckSelUnions")->setChecked(true);

    // Only checked projects go into the report: with Website alone Writer shows, and with Beta
    // alone Mail shows.
    projects->item(0)->setCheckState(Qt::Checked);
    viewer->Make();
    EXPECT_TRUE(viewer->View().PlainText().contains("Writer"));
    EXPECT_FALSE(viewer->View().PlainText().contains("Mail"));

    projects->item(0)->setCheckState(Qt::Unchecked);
    projects->item(1)->setCheckState(Qt::Checked);
    viewer->Make();
    EXPECT_FALSE(viewer->View().PlainText().contains("Writer"));
    EXPECT_TRUE(viewer->View().PlainText().contains("Mail"));
    // The check set is also stored in the definition as CheckedUnions, here Beta's GUID alone.
    EXPECT_EQ(TIniFile(f.File("r.ini")).ReadString("Variable", "CheckedUnions", {}), GuidText(TestGuid(3)));
}

TEST_F(RepBuilderTest, TheProjectListLeavesOutDisabledProjectsAndMarksCompletedOnes) {
    // Off is disabled, so it is left out and the list still holds 2 entries; Beta is completed and
    // gets the " [Complete]" suffix.
    f.report.beta->Completed = true;
    TPrjElement* off = f.report.Entry(kProjectElementID, f.report.tree.root, "Off", 7);
    off->Enabled = false;
    f.WriteReport("r", "ReptName=Records\r\nUnionsSupported=1\r\n");
    // A stored CheckedUnions naming Beta's GUID decides the check marks the list opens with.
    WriteFileBytes(f.File("r.ini"), "[Const]\r\nUnionsSupported=1\r\n[Variable]\r\nCheckedUnions=" +
                                        GuidText(TestGuid(3)).toLatin1() + "\r\n");
    auto viewer = f.Open();
    auto* projects = Child<QListWidget>(*viewer, "unList");
    ASSERT_EQ(projects->count(), 2);
    EXPECT_EQ(projects->item(1)->text(), "Beta [Complete]");
    EXPECT_EQ(projects->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(projects->item(1)->checkState(), Qt::Checked);
}

TEST_F(RepBuilderTest, StopEndsALongRunWithoutShowingItsResult) {
    TestBytes bytes;
    bytes.Header();
    // 20000 records one minute apart (1/1440 day), enough that the run is still going when Stop is
    // clicked.
    constexpr int kRecords = 20000;
    for (int i = 0; i < kRecords; ++i) bytes.Record(kFixtureDay + i / 1440.0, 2, 30);
    f.report.OpenLog(bytes);
    f.WriteReport("r", "ReptName=Records\r\n", "About records");
    auto viewer = f.Open();
    bool stopped = false;
    // Stop is the progress window's Button2, clicked from inside the run while Make is still on
    // the stack.
    const DuringTheRun stop(*viewer, [&] {
        Child<QPushButton>(*viewer->findChild<TfReportProcess*>(), "Button2")->click();
        stopped = true;
    });
    viewer->Make();

    EXPECT_TRUE(stopped);
    EXPECT_TRUE(viewer->ReportList().Aborted());
    // Fewer than half the records in the file shows the run ended early. The partial page is not
    // shown, so the description returns and the controls are restored.
    EXPECT_LT(Lines(ReadFileBytes(f.File("$result.html"))), kRecords / 2);
    EXPECT_TRUE(viewer->LastResult().isEmpty());
    EXPECT_TRUE(viewer->View().PlainText().contains("About records"));
    EXPECT_TRUE(Child<QWidget>(*viewer, "SidePanel")->isVisibleTo(viewer.get()));
    EXPECT_TRUE(Child<TDropDownButton>(*viewer, "acButton")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*viewer, "Button1")->isEnabled());
    // Once the run ends, the progress window is gone, not merely hidden.
    EXPECT_EQ(viewer->findChild<TfReportProcess*>(), nullptr);
}

TEST_F(RepBuilderTest, ClosingDuringARunIsRefused) {
    f.WriteReport("r", "ReptName=Records\r\n");
    auto viewer = f.Open();
    bool visibleAfterClose = false;
    bool visibleAfterEscape = false;
    bool closeEnabled = true;
    // Inside the run the viewer's Button2 must be disabled, and both close() and Escape must leave
    // the window open.
    const DuringTheRun tryToClose(*viewer, [&] {
        closeEnabled = Child<QPushButton>(*viewer, "Button2")->isEnabled();
        viewer->close();
        visibleAfterClose = viewer->isVisible();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(viewer.get(), &escape);
        visibleAfterEscape = viewer->isVisible();
    });
    viewer->Make();
    EXPECT_FALSE(closeEnabled);
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_TRUE(visibleAfterEscape);
    // The refused close did not end the run: its result is still shown.
    EXPECT_TRUE(viewer->View().PlainText().contains("Writer"));

    // With no run going, close is accepted again.
    viewer->close();
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(RepBuilderTest, AnEmptyLogShowsTheBoxAndWritesNothing) {
    // A log with only a header has no records to report.
    f.report.OpenLog(TestBytes().Header());
    f.WriteReport("r", "ReptName=Records\r\nPeriodSupported=1\r\n");
    const QByteArray definition = ReadFileBytes(f.File("r.ini"));
    auto viewer = f.Open();
    // The panel is changed before Make, yet the definition must come back byte for byte, so
    // nothing is stored when there is not enough data.
    Child<QSpinBox>(*viewer, "eInt")->setValue(5);
    viewer->Make();
    ASSERT_EQ(f.messages.messages.size(), 1);
    EXPECT_EQ(f.messages.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(f.messages.messages[0].text, kNotEnoughDataText);
    EXPECT_FALSE(QFile::exists(f.File("$result.html")));
    EXPECT_EQ(ReadFileBytes(f.File("r.ini")), definition);
}

TEST_F(RepBuilderTest, AnEmptyCatalogueOffersNothingToMake) {
    // With no definitions the list is empty and Make and the result actions are off. A direct Make
    // returns without a message or a file.
    auto viewer = f.Open();
    EXPECT_EQ(Child<QComboBox>(*viewer, "lrep")->count(), 0);
    EXPECT_FALSE(Child<QPushButton>(*viewer, "Button1")->isEnabled());
    EXPECT_FALSE(Child<TDropDownButton>(*viewer, "acButton")->isEnabled());
    viewer->Make();
    EXPECT_TRUE(f.messages.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(f.File("$result.html")));
}

TEST_F(RepBuilderTest, PrintWritesTheShownPageAsPdf) {
    f.WriteReport("r", "ReptName=Records\r\n");
    auto viewer = f.Open();
    viewer->Make();
    // The made page ends up in printed.pdf in the fixture folder. More than 500 bytes and the %PDF
    // signature rule out an empty or half-written file.
    MenuAction(Child<TDropDownButton>(*viewer, "acButton"), "Print...")->trigger();
    const QByteArray pdf = ReadFileBytes(f.report.dir.filePath("printed.pdf"));
    EXPECT_GT(pdf.size(), 500);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
}

TEST_F(RepBuilderTest, OpenInBrowserHandsTheResultsFileUrlToTheOpener) {
    f.WriteReport("r", "ReptName=Records\r\n");
    auto viewer = f.Open();
    QAction* open = MenuAction(Child<TDropDownButton>(*viewer, "acButton"), "Open in browser...");

    open->trigger();  // nothing made yet
    EXPECT_TRUE(f.opened.empty());
    // Without a result nothing is handed on, and exactly one error is shown.
    ASSERT_EQ(f.messages.messages.size(), 1);
    EXPECT_EQ(f.messages.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(f.messages.messages[0].text,
              "Unable to show the report in an external viewer: no report was made yet.");

    viewer->Make();
    open->trigger();
    // After Make the result is handed on once, as a file URL, and no new message appears.
    ASSERT_EQ(f.opened.size(), 1u);
    EXPECT_EQ(f.opened[0], QUrl::fromLocalFile(f.File("$result.html")));
    EXPECT_EQ(f.messages.messages.size(), 1);

    // When no program can open the result, the message names the file so the user can still find
    // it.
    f.openerFailure = TOpenFailure::NoProgram;
    open->trigger();
    ASSERT_EQ(f.messages.messages.size(), 2);
    EXPECT_EQ(f.messages.messages[1].text,
              "Unable to show the report in an external viewer: no program is set up to open "
              "it.\nThe report was stored in a file named \"" +
                  f.File("$result.html") + "\"");
}

// Through the desktop's launcher: xdg-open ends with 3 without a browser,
// on a busy machine only after seconds, and a browser it started may run a
// while and crash; the viewer says what happened instead of seeming to do
// nothing.
TEST_F(RepBuilderTest, OpenInBrowserTellsWhyTheDesktopDidNotShowTheResult) {
    // Each case installs an xdg-open with the given shell body, and a case with a reason expects
    // one message built from kCantOpenResultText. In the crashing case, ulimit -c 0 keeps the SEGV
    // from writing a core file.
    const struct {
        const char* xdgOpen;  // nullptr: none installed
        const char* why;      // nullptr: shown, no message
    } cases[] = {
        {"exit 0", nullptr},
        {"exit 3", "no program is set up to open it"},
        {"/bin/sleep 2; exit 3", "no program is set up to open it"},
        {nullptr, "no program is set up to open it"},
        {"/bin/sleep 2; ulimit -c 0; kill -SEGV $$",
         "the program that opened it ended with an error"},
    };
    f.WriteReport("r", "ReptName=Records\r\n");
    f.programLauncher = true;
    auto viewer = f.Open();
    viewer->Make();
    QAction* open = MenuAction(Child<TDropDownButton>(*viewer, "acButton"), "Open in browser...");
    QTemporaryDir marks;
    ASSERT_TRUE(marks.isValid());
    const QString mark = marks.filePath("ran");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgOpen ? c.xdgOpen : "no xdg-open");
        // A fresh StandInPrograms per iteration gives each case its own xdg-open.
        StandInPrograms programs;
        // The stand-in leaves a mark once it has been read, so that a case
        // ends only after its stand-in no longer needs its folder.
        if (c.xdgOpen)
            programs.Add("xdg-open",
                         QByteArray("/bin/touch '") + QFile::encodeName(mark) + "'; " + c.xdgOpen);
        // Removing the mark first keeps a previous case's mark from ending this case's poll early.
        QFile::remove(mark);
        // Cleared so each case counts only its own messages.
        f.messages.messages.clear();
        open->trigger();
        if (!c.why) {
            // The mark proves the launcher ran; processing events afterwards lets any late message
            // arrive before none is expected.
            ASSERT_TRUE(PollUntil([&] { return QFile::exists(mark); })) << "xdg-open did not run";
            QCoreApplication::processEvents();
            EXPECT_TRUE(f.messages.messages.empty());
            continue;
        }
        // A failure can be reported only after the two-second sleep, so the message is polled for
        // rather than expected at once.
        EXPECT_TRUE(PollUntil([&] { return !f.messages.messages.empty(); })) << "not told";
        QCoreApplication::processEvents();
        ASSERT_EQ(f.messages.messages.size(), 1);
        EXPECT_EQ(f.messages.messages[0].text,
                  kCantOpenResultText.arg(QLatin1String(c.why), f.File("$result.html")));
    }
    // A result removed meanwhile is told as such, and handed to nobody.
    ASSERT_TRUE(QFile::remove(f.File("$result.html")));
    // This xdg-open only leaves its mark, so the mark still missing afterwards shows the viewer
    // never started it for a missing file.
    StandInPrograms programs;
    programs.Add("xdg-open", QByteArray("/bin/touch '") + QFile::encodeName(mark) + "'");
    QFile::remove(mark);
    f.messages.messages.clear();
    open->trigger();
    // The missing file is reported at once, without polling.
    ASSERT_EQ(f.messages.messages.size(), 1);
    EXPECT_EQ(f.messages.messages[0].text,
              kCantOpenResultText.arg("the file was not found", f.File("$result.html")));
    EXPECT_FALSE(QFile::exists(mark));
}

TEST_F(RepBuilderTest, ApplySettingsStoresThePanelAndSetsTheReporter) {
    f.WriteReport("r", "ReptName=Records\r\nPeriodSupported=1\r\nIntervalSupported=1\r\nUnionsSupported=1\r\n");
    auto viewer = f.Open();
    // Setting the dates by hand is what leaves PreSetID at 0 in the stored panel.
    Child<QCheckBox>(*viewer, "cbUsePeriod")->setChecked(true);
    Child<QDateEdit>(*viewer, "dtStart")->setDate(QDate(2024, 1, 1));
    Child<QDateEdit>(*viewer, "dtEnd")->setDate(QDate(2024, 1, 3));
    Child<QSpinBox>(*viewer, "eInt")->setValue(6);
    Child<QComboBox>(*viewer, "intFmt")->setCurrentIndex(0);
    Child<QCheckBox>(*viewer, "ckSelUnions")->setChecked(true);
    Child<QListWidget>(*viewer, "unList")->item(0)->setCheckState(Qt::Checked);
    Child<QListWidget>(*viewer, "unList")->item(1)->setCheckState(Qt::Checked);
    viewer->ApplySettings();

    const TReportList& reporter = viewer->ReportList();
    EXPECT_TRUE(reporter.UsePeriod);
    EXPECT_EQ(reporter.ReportStart, kFixtureDay);
    // The end is taken through 23:59:59, so the last day counts whole.
    EXPECT_EQ(ToQDateTime(reporter.ReportEnd), QDateTime(QDate(2024, 1, 3), QTime(23, 59, 59)));
    // Interval 6 with IntervalFmt 0 is in hours: 6 / 24 = 0.25 days.
    EXPECT_DOUBLE_EQ(reporter.Interval, 0.25);
    EXPECT_TRUE(reporter.UseUnions);
    // Selected projects follow list order: Website, then Beta.
    EXPECT_EQ(reporter.SelectedProjects, (std::vector<TPrjElement*>{f.report.website, f.report.beta}));
    EXPECT_EQ(reporter.TemplateFile, f.File("r.tpl"));
    EXPECT_EQ(reporter.ResultFile, f.File("$result.html"));

    const TIniFile stored(f.File("r.ini"));
    // Dates are stored as day.month.year text.
    EXPECT_EQ(stored.ReadString("Variable", "ReportStart", {}), "01.01.2024");
    EXPECT_EQ(stored.ReadInteger("Variable", "Interval", 0), 6);
    EXPECT_EQ(stored.ReadInteger("Variable", "IntervalFmt", 9), 0);
    EXPECT_EQ(stored.ReadString("Variable", "CheckedUnions", {}),
              GuidText(TestGuid(1)) + "," + GuidText(TestGuid(3)));
    // A date changed by hand drops the preset.
    EXPECT_EQ(stored.ReadInteger("Variable", "PreSetID", -1), 0);
}

TEST_F(RepBuilderTest, AGroupingByWeekdayOverridesTheIntervalPanel) {
    f.WriteReport("r", "ReptName=Profile\r\nStyleSupported=1\r\nIntervalSupported=1\r\n");
    auto viewer = f.Open();
    Child<QSpinBox>(*viewer, "eInt")->setValue(3);
    // Style entry 1 groups by weekday. It replaces eInt's 3 with 7 days and sets ResultVal to 7.
    Child<QComboBox>(*viewer, "eStyle")->setCurrentIndex(1);
    viewer->ApplySettings();
    EXPECT_DOUBLE_EQ(viewer->ReportList().Interval, 7.0);
    EXPECT_EQ(viewer->ReportList().ResultVal, 7);
}

TEST_F(RepBuilderTest, AStoredPresetIsRecomputedForTheDayTheReportIsShown) {
    f.WriteReport("r", "ReptName=Records\r\nPeriodSupported=1\r\n");
    // PreSetID=1521 is ppPrevMonth. Its stored 2020 dates are replaced by the month before the day
    // the viewer opens.
    WriteFileBytes(f.File("r.ini"), "[Const]\r\nPeriodSupported=1\r\n[Variable]\r\nReportStart=01.03.2020\r\n"
                                    "ReportEnd=02.03.2020\r\nPreSetID=1521\r\n");
    auto viewer = f.Open();  // on 2024-01-15
    EXPECT_EQ(Child<QDateEdit>(*viewer, "dtStart")->date(), QDate(2023, 12, 1));
    EXPECT_EQ(Child<QDateEdit>(*viewer, "dtEnd")->date(), QDate(2023, 12, 31));

    // ApplyPreset fills both dates and records the tag in the shown item.
    viewer->ApplyPreset(ppToday);
    EXPECT_EQ(Child<QDateEdit>(*viewer, "dtStart")->date(), QDate(2024, 1, 15));
    EXPECT_EQ(viewer->ShownItem()->PreSetID, ppToday);
    // Tag 0 is no preset: the dates stay as they were and the stored tag is cleared.
    viewer->ApplyPreset(0);
    EXPECT_EQ(Child<QDateEdit>(*viewer, "dtEnd")->date(), QDate(2024, 1, 15));
    EXPECT_EQ(viewer->ShownItem()->PreSetID, 0);
}

TEST_F(RepBuilderTest, ShiftingThePeriodMakesTheReportForTheNewPeriod) {
    f.WriteReport("r", "ReptName=Records\r\nPeriodSupported=1\r\n");
    auto viewer = f.Open();
    Child<QCheckBox>(*viewer, "cbUsePeriod")->setChecked(true);
    viewer->ApplyPreset(ppThisMonth);  // January 2024: the log's day
    viewer->Make();
    EXPECT_TRUE(viewer->View().PlainText().contains("Writer"));

    // Button3 shifts the period back. A whole month moves by one month, to December 2023, and the
    // report is remade at once without the January records; the preset tag is kept.
    Child<QToolButton>(*viewer, "Button3")->click();
    EXPECT_EQ(Child<QDateEdit>(*viewer, "dtStart")->date(), QDate(2023, 12, 1));
    EXPECT_EQ(Child<QDateEdit>(*viewer, "dtEnd")->date(), QDate(2023, 12, 31));
    EXPECT_FALSE(viewer->View().PlainText().contains("Writer"));
    EXPECT_EQ(viewer->ShownItem()->PreSetID, ppThisMonth);
}

TEST_F(RepBuilderTest, SwitchingReportsStoresThePanelOfTheReportShownBefore) {
    f.WriteReport("a", "ReptName=A\r\nIntervalSupported=1\r\n");
    f.WriteReport("b", "ReptName=B\r\nIntervalSupported=1\r\n");
    auto viewer = f.Open();
    Child<QSpinBox>(*viewer, "eInt")->setValue(9);
    // SpeedButton2 moves to the next report after storing the panel of the one shown before. B's
    // own values, here an interval of 1, are then loaded.
    Child<QToolButton>(*viewer, "SpeedButton2")->click();
    EXPECT_EQ(TIniFile(f.File("a.ini")).ReadInteger("Variable", "Interval", 0), 9);
    EXPECT_EQ(viewer->ShownItem()->BaseName, f.File("b"));
    EXPECT_EQ(Child<QSpinBox>(*viewer, "eInt")->value(), 1);
}

TEST_F(RepBuilderTest, SettingsAreKeptAndAStoredEntryBeyondTheListSelectsTheFirst) {
    f.WriteReport("a", "ReptName=A\r\n");
    f.WriteReport("b", "ReptName=B\r\n");
    {
        auto viewer = f.Open();
        Choose(*viewer, 1);
        // Both the chosen entry and the autohide check are written on close and read back by the
        // next Open.
        Child<QCheckBox>(*viewer, "cbAutohide")->setChecked(false);
        viewer->close();
    }
    {
        auto viewer = f.Open();
        EXPECT_EQ(viewer->ShownItem()->BaseName, f.File("b"));
        EXPECT_FALSE(Child<QCheckBox>(*viewer, "cbAutohide")->isChecked());
    }
    // SelectedProject holds a list index; 5 is past the two entries, so the first is chosen.
    f.settings.WriteString("Parameters\\RepBuilder\\", "SelectedProject", "5");
    auto viewer = f.Open();
    EXPECT_EQ(viewer->ShownItem()->BaseName, f.File("a"));
}

TEST_F(RepBuilderTest, TheViewerStaysInConfigurationModeWhileItIsOpen) {
    {
        auto viewer = f.Open();
        // f.configMode is 1 while this viewer exists and returns to 0 once it is destroyed at the
        // end of the block.
        EXPECT_EQ(f.configMode, 1);
    }
    EXPECT_EQ(f.configMode, 0);
}

}  // namespace
}  // namespace kairon
