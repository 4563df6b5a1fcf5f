/*
 * Tests TInfoPanel against a fake settings store installed for each test. They check which stored
 * Visible values show or hide a panel, where a release closes it, how the cross reacts to the
 * pointer, and when a panel writes. They also check how a failed write is reported, how the height
 * follows the text, and which panels the broadcast refresh reaches. Panels are built by PanelOn
 * and driven by events sent straight to them, so most checks need no running event loop.
 */
#include "ui/kit/InfoPanel.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <memory>
#include <optional>

#include "base/testing/RecordingUserMessages.h"
#include "platform/settings/SettingsError.h"
#include "platform/testing/FakeSettingsStore.h"
#include "ui/kit/Forms.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// The switch's section, spelled as the panel code spells it, for seeding the store before a panel
// reads it.
const QString kAllHints = QStringLiteral("VexoHints\\AllHints");

// The fake store, counting writes, and refusing them on request.
class CheckedStore final : public ISettingsStore {
public:
    std::optional<QVariant> Read(const QString& section, const QString& name) const override {
        return values.Read(section, name);
    }
    bool Contains(const QString& section, const QString& name) const override {
        return values.Contains(section, name);
    }
    // Counts and refusals apply to string writes only; the tests expect the panel's Visible flag
    // to arrive here, as Own's "0" shows.
    void WriteString(const QString& section, const QString& name, const QString& value) override {
        // Thrown before counting, so a refused write leaves both the count and the stored values
        // as they were.
        if (refuseWrites) throw SettingsError(QStringLiteral("Cannot write Kairon.conf"));
        ++writes;
        values.WriteString(section, name, value);
    }
    void WriteBytes(const QString& section, const QString& name, const QByteArray& value) override {
        values.WriteBytes(section, name, value);
    }
    void RemoveSection(const QString& section) override { values.RemoveSection(section); }

    // The stored "Visible" of a hint key, as the settings file holds it.
    QVariant Own(const QString& key) const {
        // A missing value gives an invalid QVariant, which the tests compare against to mean
        // "never written".
        return values.Read(QStringLiteral("VexoHints\\") + key, QStringLiteral("Visible"))
            .value_or(QVariant());
    }

    FakeSettingsStore values;
    int writes = 0;
    bool refuseWrites = false;
};

class InfoPanelTest : public ::testing::Test {
protected:
    InfoPanelTest() { TestApplication(); }

    // Sets a "Visible" value: "1", "0", missing (nullopt) or binary.
    void SetVisible(const QString& section, const std::optional<QVariant>& value) {
        // nullopt leaves the value missing, which the panel reads as true.
        if (!value) return;
        store_.values.WriteRaw(section, QStringLiteral("Visible"), *value);
    }

    CheckedStore store_;
    // Declared after store_, so it is destroyed first and the store outlives the scope that refers
    // to it.
    ScopedSettingsStore scope_{store_};
};

// The same steps as MakeHintPanel, but with a fixed caption so no hint text is looked up; the
// 200-pixel width is set after the caption, keeping the height SetCaption chose.
TInfoPanel* PanelOn(QWidget* parent, const QString& key, bool allowClose = true) {
    auto* panel = new TInfoPanel(parent);
    panel->SetAllowClose(allowClose);
    panel->SetHint(key);
    panel->SetCaption(QStringLiteral("Some words to read"));
    panel->resize(200, panel->height());
    return panel;
}

void Release(TInfoPanel& panel, QPoint at) {
    // A left-button release with no buttons still held; the panel acts only on a left release
    // inside its rect.
    QMouseEvent release(QEvent::MouseButtonRelease, at, panel.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &release);
}

void Move(TInfoPanel& panel, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, panel.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &move);
}

void CloseByGlyph(TInfoPanel& panel) {
    // 19 pixels in from the right and bottom lies inside the 20-pixel closing square, since width
    // - 19 > width - 20.
    Release(panel, QPoint(panel.width() - 19, panel.height() - 19));
}

TEST_F(InfoPanelTest, VisibilityFollowsTheSwitchAndTheOwnValue) {
    // A byte array is no readable flag; the cases expect it to count as shown, like a missing
    // value.
    const QVariant binary = QByteArray("\x01", 1);
    const std::optional<QVariant> kMissing;
    struct Case {
        const char* name;
        bool allowClose;
        std::optional<QVariant> all;
        std::optional<QVariant> own;
        bool visible;
    };
    // With allowClose a panel shows only when both values read true; for example, switch "0" with
    // own "1" hides it, and so does own "0" with the switch missing. Without allowClose it always
    // shows.
    const Case cases[] = {
        {"all missing", true, kMissing, kMissing, true},
        {"all shown", true, QString("1"), QString("1"), true},
        {"switch off", true, QString("0"), QString("1"), false},
        {"switch off, own missing", true, QString("0"), kMissing, false},
        {"closed by the user", true, QString("1"), QString("0"), false},
        {"closed, switch missing", true, kMissing, QString("0"), false},
        {"binary switch", true, binary, kMissing, true},
        {"binary own", true, kMissing, binary, true},
        {"binary own, switch off", true, QString("0"), binary, false},
        {"no close: switch off", false, QString("0"), QString("1"), true},
        {"no close: closed", false, QString("1"), QString("0"), true},
        {"no close: both off", false, QString("0"), QString("0"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store per case, so no value from one case leaks into the next.
        store_.values = FakeSettingsStore();
        SetVisible(kAllHints, c.all);
        SetVisible(QStringLiteral("VexoHints\\Key"), c.own);
        QWidget form;
        TInfoPanel* panel = PanelOn(&form, QStringLiteral("Key"), c.allowClose);
        // isHidden, not isVisible: the form is never shown, so isVisible would be false in every
        // case.
        EXPECT_EQ(!panel->isHidden(), c.visible);
    }
}

TEST_F(InfoPanelTest, OnlyTheBottomRightSquareCloses) {
    struct Case {
        int fromRight;
        int fromBottom;
        bool closes;
    };
    // A close needs x > width - 20 and y > height - 20; at width 200, x = 181 passes and x = 180
    // fails, so 19 from an edge closes and 20 does not.
    const Case cases[] = {{19, 19, true},  {1, 1, true},    {20, 19, false},
                          {19, 20, false}, {21, 21, false}, {100, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromRight << ", " << c.fromBottom);
        store_.values = FakeSettingsStore();
        QWidget form;
        TInfoPanel* panel = PanelOn(&form, QStringLiteral("Key"));
        int clicks = 0;
        QObject::connect(panel, &TInfoPanel::OnClick, [&] { ++clicks; });
        Release(*panel, QPoint(panel->width() - c.fromRight, panel->height() - c.fromBottom));
        EXPECT_EQ(panel->isHidden(), c.closes);
        // A closing release emits no OnClick; any other release emits exactly one.
        EXPECT_EQ(clicks, c.closes ? 0 : 1);
    }
}

TEST_F(InfoPanelTest, WithoutAllowCloseTheCornerIsAPlainClick) {
    QWidget form;
    TInfoPanel* panel = PanelOn(&form, QStringLiteral("Key"), false);
    int clicks = 0;
    QObject::connect(panel, &TInfoPanel::OnClick, [&] { ++clicks; });
    // The spot that closes a panel with a cross is only a click here.
    CloseByGlyph(*panel);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(clicks, 1);
}

TEST_F(InfoPanelTest, TheGlyphTurnsRedWithAHandOverItsSquare) {
    QWidget form;
    TInfoPanel* panel = PanelOn(&form, QStringLiteral("Key"));
    std::vector<QPoint> moves;
    QObject::connect(panel, &TInfoPanel::OnMouseMove, [&](QPoint at) { moves.push_back(at); });
    const QColor gray(0x80, 0x80, 0x80);
    const QColor red(0xFF, 0, 0);
    EXPECT_EQ(panel->CloseGlyphColor(), gray);

    const QPoint corner(panel->width() - 5, panel->height() - 5);
    Move(*panel, corner);
    EXPECT_EQ(panel->CloseGlyphColor(), red);
    EXPECT_EQ(panel->cursor().shape(), Qt::PointingHandCursor);
    // 20 pixels from the right is just outside the square, so the cross cools again.
    Move(*panel, QPoint(panel->width() - 20, panel->height() - 5));
    EXPECT_EQ(panel->CloseGlyphColor(), gray);
    // unsetCursor clears WA_SetCursor, so the hand is removed rather than replaced with another
    // cursor.
    EXPECT_FALSE(panel->testAttribute(Qt::WA_SetCursor));
    Move(*panel, corner);
    QEvent leave(QEvent::Leave);
    // A leave event cools the cross although the last move was over it.
    QCoreApplication::sendEvent(panel, &leave);
    EXPECT_EQ(panel->CloseGlyphColor(), gray);
    EXPECT_FALSE(panel->testAttribute(Qt::WA_SetCursor));
    // Each of the three moves emits OnMouseMove, hot or not; the leave emits none.
    EXPECT_EQ(moves.size(), 3u);
}

// Forms hide, with their panels, before they are destroyed; the panel's own
// value records only the user's close.
TEST_F(InfoPanelTest, OwnValuesRecordOnlyTheUsersClose) {
    const QString closed = QStringLiteral("Closed");
    const QString kept = QStringLiteral("Kept");
    auto openForm = [&] {
        // A KForm, so that the broadcast refresh reaches the panels on it.
        auto form = std::make_unique<KForm>();
        PanelOn(form.get(), closed);
        PanelOn(form.get(), kept);
        form->show();
        return form;
    };
    auto panelOf = [](KForm& form, const QString& key) {
        for (TInfoPanel* panel : form.findChildren<TInfoPanel*>())
            if (panel->Hint() == key) return panel;
        return static_cast<TInfoPanel*>(nullptr);
    };

    std::unique_ptr<KForm> form = openForm();
    CloseByGlyph(*panelOf(*form, closed));
    // Hidden first, as a closing window hides its children, so destruction must store the user's
    // close and not the hidden state.
    form->hide();
    form.reset();
    EXPECT_EQ(store_.Own(closed), QVariant(QString("0")));
    EXPECT_EQ(store_.Own(kept), QVariant()) << "missing reads as shown";

    // With the switch off both panels hide, yet kept's own value stays missing after its
    // destruction.
    HideAllHints();
    form = openForm();
    EXPECT_TRUE(panelOf(*form, closed)->isHidden());
    EXPECT_TRUE(panelOf(*form, kept)->isHidden());
    form->hide();
    form.reset();
    EXPECT_EQ(store_.Own(kept), QVariant());

    // Erasing the switch brings back kept only; closed keeps its own "0".
    ShowAllHints();
    form = openForm();
    EXPECT_TRUE(panelOf(*form, closed)->isHidden());
    EXPECT_FALSE(panelOf(*form, kept)->isHidden());

    // The own values are erased, but the refresh is posted, so panels change only once events are
    // processed.
    ResetAllHints();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panelOf(*form, closed)->isHidden());
    form.reset();
    // The closed panel now shows and nobody closed it, so destruction writes nothing over the
    // missing value.
    EXPECT_EQ(store_.Own(closed), QVariant());
}

// Every write replaces the settings file: a panel writes only what the file
// does not already say, and a missing value already says "shown".
TEST_F(InfoPanelTest, StoresUnderUnknownAndOnlyWhenTheValueReadsOtherwise) {
    {
        QWidget form;
        // An empty hint stores under "unknown".
        PanelOn(&form, QString());
    }
    EXPECT_EQ(store_.writes, 0) << "a panel nobody closed wrote over a missing value";
    {
        QWidget form;
        // The close writes once; destruction then finds "0" already stored and writes nothing
        // more.
        CloseByGlyph(*PanelOn(&form, QString()));
    }
    EXPECT_EQ(store_.Own(QStringLiteral("unknown")), QVariant(QString("0")));
    EXPECT_EQ(store_.writes, 1);
    {
        QWidget form;
        // The reopened panel reads "0" and marks itself closed by the user, so destruction finds
        // the stored value matching and writes nothing.
        PanelOn(&form, QString());
    }
    EXPECT_EQ(store_.writes, 1);
}

TEST_F(InfoPanelTest, AFailedStoreIsShownNotThrown) {
    RecordingUserMessages messages;
    store_.refuseWrites = true;
    {
        QWidget form;
        // Two writes are tried, at the close and at destruction, since the value stays missing
        // after the first one fails; the test expects exactly one message.
        CloseByGlyph(*PanelOn(&form, QStringLiteral("Key")));
    }
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.messages[0].text, "Cannot write Kairon.conf");
}

TEST_F(InfoPanelTest, HeightIsTheWrappedTextAndTheMargins) {
    QWidget form;
    auto* panel = new TInfoPanel(&form);
    panel->SetOutlineSize(6);
    panel->SetDownlineSize(3);
    panel->resize(300, 10);
    panel->SetCaption(QStringLiteral("first\nsecond\nthird"));
    const QFontMetrics metrics(panel->font());
    // Two line spacings plus one font height: with a height of 13 and a spacing of 15, that is 43,
    // and the panel adds 12, 3 and 10 for 68.
    const int threeLines = 2 * metrics.lineSpacing() + metrics.height();
    EXPECT_EQ(panel->height(), threeLines + 2 * 6 + 3 + 10);

    // A narrower panel wraps a long caption onto more lines once it gets
    // its resize, which waits for the window to show.
    form.show();
    // This is the height minus the three lines' text, so it holds the margins alone.
    const int oneLine = panel->height() - metrics.height() - 2 * metrics.lineSpacing();
    panel->SetCaption(QStringLiteral("word ").repeated(40));
    panel->resize(120, panel->height());
    // Forty repeated words at 120 pixels wrap onto more than three lines.
    EXPECT_GT(panel->height(), oneLine + 3 * metrics.lineSpacing());
    // The settled height matches what heightForWidth reports for that width.
    EXPECT_EQ(panel->heightForWidth(120), panel->height());
}

// A derived class is another class: the broadcast reaches this one only.
class TDerivedInfoPanel : public TInfoPanel {
    Q_OBJECT
public:
    using TInfoPanel::TInfoPanel;
};

TEST_F(InfoPanelTest, ResetReachesPanelsOnFormsAndTheirFramesOnly) {
    HideAllHints();
    KForm form;
    auto* onForm = PanelOn(&form, QStringLiteral("A"));
    auto* inBox = PanelOn(new QWidget(&form), QStringLiteral("B"));  // a plain container
    auto* frame = new KFrame(&form);
    auto* onFrame = PanelOn(new QWidget(frame), QStringLiteral("C"));
    // A panel under a frame nested in a frame.
    auto* onInnerFrame = PanelOn(new QWidget(new KFrame(frame)), QStringLiteral("D"));
    // allowClose stays at its default of true, so this panel also reads the switch and hides.
    auto* derived = new TDerivedInfoPanel(&form);
    derived->SetHint(QStringLiteral("E"));
    for (TInfoPanel* panel :
         {onForm, inBox, onFrame, onInnerFrame, static_cast<TInfoPanel*>(derived)})
        ASSERT_TRUE(panel->isHidden());

    ResetAllHints();
    EXPECT_TRUE(onForm->isHidden());  // posted, not sent
    QCoreApplication::processEvents();

    EXPECT_FALSE(onForm->isHidden());
    EXPECT_FALSE(inBox->isHidden());
    EXPECT_FALSE(onFrame->isHidden());
    // The broadcast reaches frames on the form but not a frame inside a frame.
    EXPECT_TRUE(onInnerFrame->isHidden());
    // The broadcast matches TInfoPanel's own meta-object, so the subclass stays hidden.
    EXPECT_TRUE(derived->isHidden());
}

}  // namespace
}  // namespace kairon

#include "InfoPanel_test.moc"
