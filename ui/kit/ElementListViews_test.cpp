/*
 * Tests the icon plan case by case, the greyed drawing, the chooser delegate's indent, colour and
 * weight, ShowProjectList's item data, the tooltip over cut names in three views, and
 * FillApplicationList's hiding, sorting and keeping of items. TestTree and the other testing
 * helpers build the projects. The paint tests draw one row on a white image and measure where the
 * non-white pixels fall.
 */
#include "ui/kit/ElementListViews.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "model/testing/TreeTestLibrary.h"
#include "platform/testing/PollUntil.h"
#include "ui/kit/ListViewState.h"
#include "ui/kit/ProjectComboBox.h"
#include "ui/testing/TestApplication.h"
#include "ui/testing/TextInk.h"

namespace kairon {
namespace {

// Rules and states of the element, as bits.
enum : int { kAuto = 1, kWork = 2, kCaption = 4 };
enum : int { kCurrent = 1, kCompleted = 2, kDisabled = 4 };

// One row of the table: which element to build, its rule and state bits, whether Vexo is on, and
// the slots expected, bottom first.
struct IconCase {
    const char* name;
    enum { Simple, Workspace, Folder, Root, Project, Autogroup } kind;
    int rules;
    bool vexo;
    int state;
    std::vector<int> expected;
};

class IconPlanTest : public testing::TestWithParam<IconCase> {};

TEST_P(IconPlanTest, ShowsKindRulesAndState) {
    const IconCase& c = GetParam();
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "P");
    TPrjElement* element = nullptr;
    switch (c.kind) {
        case IconCase::Simple: element = tree.Add(kTestSimpleAppID, project); break;
        case IconCase::Workspace: element = tree.Add(kTestWorkspaceAppID, project); break;
        case IconCase::Folder: element = tree.Add(kFolderElementID, project); break;
        // Root and Project reuse elements that already exist, while Simple, Workspace and Folder
        // are added under P.
        case IconCase::Root: element = tree.root; break;
        case IconCase::Project: element = project; break;
        case IconCase::Autogroup: element = tree.Autogroup("AG", "Games"); break;
    }
    element->Rules.AutoActivate = (c.rules & kAuto) != 0;
    element->Rules.ByWork = (c.rules & kWork) != 0;
    element->Rules.ByCaption = (c.rules & kCaption) != 0;
    element->Completed = (c.state & kCompleted) != 0;
    element->Enabled = (c.state & kDisabled) == 0;

    // kCurrent passes the element itself as the current project, so the address comparison in
    // IconPlan matches.
    const TIconPlan plan = IconPlan(*element, c.vexo, (c.state & kCurrent) ? element : nullptr);

    EXPECT_EQ(plan.Slots, c.expected);
    EXPECT_EQ(plan.Blended, (c.state & kDisabled) != 0);
}

// Slot numbers follow TPrjListIconSlot: 5 simple, 6 workspace, 4 folder, 10 root, 3 project and 2
// autogroup, then the overlays 7, 8, 9 and 13 and the marks 11 and 12. AutoWithoutRule shows that
// auto alone adds nothing, AutoBoth and Both show the caption overlay winning, VexoOff keeps the
// current mark but drops the rule overlay and the completed mark, an autogroup gets no marks, and
// Disabled changes only Blended.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconPlanTest,
    testing::Values(
        IconCase{"Simple", IconCase::Simple, 0, true, 0, {5}},
        IconCase{"Workspace", IconCase::Workspace, 0, true, 0, {6}},
        IconCase{"Folder", IconCase::Folder, 0, true, 0, {4}},
        IconCase{"Root", IconCase::Root, 0, true, 0, {10}},
        IconCase{"Project", IconCase::Project, 0, true, 0, {3}},
        IconCase{"Autogroup", IconCase::Autogroup, 0, true, 0, {2}},
        IconCase{"AutoByWork", IconCase::Simple, kAuto | kWork, true, 0, {5, 7}},
        IconCase{"ByWork", IconCase::Simple, kWork, true, 0, {5, 8}},
        IconCase{"AutoByCaption", IconCase::Simple, kAuto | kCaption, true, 0, {5, 9}},
        IconCase{"ByCaption", IconCase::Simple, kCaption, true, 0, {5, 13}},
        IconCase{"AutoBoth", IconCase::Simple, kAuto | kWork | kCaption, true, 0, {5, 9}},
        IconCase{"Both", IconCase::Simple, kWork | kCaption, true, 0, {5, 13}},
        IconCase{"AutoWithoutRule", IconCase::Simple, kAuto, true, 0, {5}},
        IconCase{
            "CurrentCompleted", IconCase::Project, 0, true, kCurrent | kCompleted, {3, 11, 12}},
        IconCase{
            "VexoOff", IconCase::Project, kAuto | kWork, false, kCurrent | kCompleted, {3, 11}},
        IconCase{"VexoOffApplication", IconCase::Simple, kCaption, false, 0, {5}},
        IconCase{"AutogroupNoStateMarks", IconCase::Autogroup, 0, true, kCurrent | kCompleted, {2}},
        IconCase{"Disabled", IconCase::Project, 0, true, kDisabled, {3}}),
    [](const testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

// The disabled look is half grey over the picture's own pixels; the
// transparent ones stay transparent, so no grey box shows round an icon.
TEST(DrawElementIcons, ADisabledElementIsBlendedGreyOnlyWhereThePictureIs) {
    TestApplication();
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "P");
    auto draw = [&](bool enabled) {
        project->Enabled = enabled;
        // A transparent 16 x 16 canvas, the icon's size, so only the picture's own pixels become
        // opaque.
        QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        DrawElementIcons(*project, true, nullptr, painter, QPoint(0, 0));
        return image;
    };
    const QImage normal = draw(true);
    const QImage greyed = draw(false);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor n = normal.pixelColor(x, y), g = greyed.pixelColor(x, y);
            // Greying must not change coverage, so every pixel keeps its alpha.
            EXPECT_EQ(g.alpha(), n.alpha()) << x << "," << y;
            if (n.alpha() != 255) continue;
            ++opaque;
            // Grey 0x80 at half alpha over an opaque pixel: a red of 0x00, for example, should
            // become about 0x40, within 2 for rounding.
            EXPECT_NEAR(g.red(), (n.red() + 0x80) / 2, 2) << x << "," << y;
            EXPECT_NEAR(g.blue(), (n.blue() + 0x80) / 2, 2) << x << "," << y;
        }
    // At least 50 opaque pixels must be found, so the colour checks are not vacuous.
    EXPECT_GT(opaque, 50);
    EXPECT_EQ(normal.pixelColor(0, 0).alpha(), 0);  // the picture leaves its corner free
}

// One entry of a project chooser painted on white; what the paint left.
class ProjectListPaintTest : public testing::Test {
protected:
    // Builds a one-item list, optionally with a depth, and paints index 0 with a delegate whose
    // project is this fixture's tree and whose Vexo is on.
    QImage Paint(const QUuid& guid, const QVariant& depth, const QString& name) {
        TestApplication();
        QListWidget list;
        auto* item = new QListWidgetItem(name, &list);
        item->setData(kElementGuidRole, guid);
        if (depth.isValid()) item->setData(kElementDepthRole, depth);
        // The delegate has no parent and is destroyed when this function returns.
        TProjectListDelegate delegate({[this] { return &tree.project; }, [] { return true; }},
                                      nullptr);
        QImage image(200, 18, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = image.rect();
        // A white base and black text, so the background matches the image fill and FirstInk sees
        // only the icon and the name.
        option.palette.setColor(QPalette::Base, Qt::white);
        option.palette.setColor(QPalette::Text, Qt::black);
        delegate.paint(&painter, option, list.model()->index(0, 0));
        return image;
    }
    // The first column from From holding a pixel other than white.
    static int FirstInk(const QImage& image, int from = 0) {
        // Scans column by column, so the result is the leftmost non-white column.
        for (int x = from; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != Qt::white) return x;
        return -1;
    }

    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "Website");
};

TEST_F(ProjectListPaintTest, TheDepthIndentsIconsAndName) {
    const int atDepth0 = FirstInk(Paint(project->GUID, 0, "Website"));
    // The icon is drawn from x = 1, so its first ink is at least 1 and comes before the name at
    // 20.
    ASSERT_GE(atDepth0, 1);
    EXPECT_LT(atDepth0, 20);  // the icon, left of the name
    // Depth 2 moves everything right by 2 * 10 = 20 pixels.
    EXPECT_EQ(FirstInk(Paint(project->GUID, 2, "Website")), atDepth0 + 20);
    // Without a depth the entry is drawn at depth 0 with its whole text.
    EXPECT_EQ(FirstInk(Paint(project->GUID, QVariant(), "2,Website")), atDepth0);
}

TEST_F(ProjectListPaintTest, AnEntryWhoseElementIsGoneDrawsItsNameAlone) {
    const QImage image = Paint(QUuid::createUuid(), 1, "Website");
    // A random GUID resolves to nothing, so no icon is drawn and the first ink is the name's, at 1
    // * 10 + 20 = 30.
    EXPECT_EQ(FirstInk(image), 10 + 20);
}

TEST_F(ProjectListPaintTest, DisabledIsGreyAndCurrentIsBold) {
    // At depth 0 the name starts at x = 20, so measuring from there leaves the icon out.
    const int textFrom = 20;
    const QImage normal = Paint(project->GUID, 0, "Website");
    EXPECT_LT(DarkestGray(normal, textFrom), 0x60);

    project->Enabled = false;
    // kGrey is 0x80, so a disabled name has nothing darker than 0x78.
    EXPECT_GE(DarkestGray(Paint(project->GUID, 0, "Website"), textFrom), 0x78);

    project->Enabled = true;
    tree.project.SetCurrentProject(project);
    ASSERT_EQ(tree.project.CurrentProject(), project);
    // The current project is drawn bold, so its ink reaches more than 10% further right than the
    // normal name's.
    EXPECT_GT(InkRightOf(Paint(project->GUID, 0, "Website"), textFrom),
              InkRightOf(normal, textFrom) * 11 / 10);
}

TEST(ShowProjectList, EntriesKeepTheirNameWholeWithDepthAndGuidApart) {
    TestApplication();
    TestTree tree;
    tree.root->Caption = "Root";
    TPrjElement* games = tree.Autogroup("Games, Fun", "Games");
    // The chooser lists the root and the autogroup, the autogroup at depth 1.
    const std::vector<TProjectListEntry> entries = FillProjectList(tree.project);

    QComboBox box;
    ShowProjectList(box, entries);
    QListWidget list;
    ShowProjectList(list, entries);

    ASSERT_EQ(box.count(), 2);
    // A comma in the name stays in the text, while the GUID and the depth are kept under their own
    // roles.
    EXPECT_EQ(box.itemText(1), "Games, Fun");
    EXPECT_EQ(box.itemData(1, kElementDepthRole).toInt(), 1);
    EXPECT_EQ(box.itemData(1, kElementGuidRole).toUuid(), games->GUID);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), "Games, Fun");
    EXPECT_EQ(list.item(1)->data(kElementGuidRole).toUuid(), games->GUID);
}

// Where a pointer rests over an entry's name: the widget under it and the
// point in that widget.
struct Rest {
    QWidget* widget;
    QPoint at;
};

// The tooltip the pointer resting there raises; empty for none.
QString TooltipAt(const Rest& rest) {
    // Hides any earlier tooltip and waits for it to go, so a tooltip visible afterwards comes from
    // this event.
    QToolTip::hideText();
    EXPECT_TRUE(PollUntil([] { return !QToolTip::isVisible(); }));
    QHelpEvent help(QEvent::ToolTip, rest.at, rest.widget->mapToGlobal(rest.at));
    // The event is sent directly rather than by moving the pointer.
    QApplication::sendEvent(rest.widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Every list of projects and elements cuts a name longer than its row with
// an ellipsis, and the tooltip over it gives the whole name; a name shown
// whole needs none.
TEST(ProjectListTooltips, ACutNameIsWholeInTheTooltip) {
    TestApplication();
    TestTree tree;
    // 120 characters, far wider than the 240-pixel views below.
    const QString longName = QString("Website relaunch for the customer ").repeated(4).left(120);
    const TPrjElement* shortOne = tree.Add(kProjectElementID, tree.root, "Website");
    const TPrjElement* longOne = tree.Add(kProjectElementID, tree.root, longName);
    const TElementListSource source{[&] { return &tree.project; }, [] { return true; }};
    const std::vector<TProjectListEntry> entries = FillProjectList(tree.project);

    QListWidget projects;
    // Each view owns its delegate through the parent, which sizeHint also passes on to
    // FitRowToList.
    projects.setItemDelegate(new TProjectListDelegate(source, &projects));
    ShowProjectList(projects, entries);
    QTreeWidget applications;
    applications.setItemDelegate(new TProjectListDelegate(source, &applications));
    // The root's children include both projects, so both appear in the application view.
    FillApplicationList(tree.root, tree.project, applications, false);
    TProjectComboBox chooser(source);
    ShowProjectList(chooser, entries);
    for (QWidget* widget : {static_cast<QWidget*>(&projects), static_cast<QWidget*>(&applications),
                            static_cast<QWidget*>(&chooser)}) {
        // At 240 pixels wide, the long name is cut and the short one fits.
        widget->resize(240, widget->sizeHint().height());
        widget->show();
    }

    const struct {
        const char* view;
        std::function<Rest(const TPrjElement&)> restOn;
    } views[] = {
        {"project list",
         [&](const TPrjElement& element) {
             const QListWidgetItem* item =
                 projects.findItems(element.GetShowAs(), Qt::MatchExactly)[0];
             return Rest{projects.viewport(), projects.visualItemRect(item).center()};
         }},
        {"application list",
         [&](const TPrjElement& element) {
             const QTreeWidgetItem* item = FindItemByData(applications, element.GUID);
             return Rest{applications.viewport(), applications.visualItemRect(item).center()};
         }},
        {"chooser's closed field",
         [&](const TPrjElement& element) {
             // The closed field shows the current entry, so the pointer rests on the combo box
             // itself.
             chooser.setCurrentIndex(chooser.findData(element.GUID, kElementGuidRole));
             return Rest{&chooser, chooser.rect().center()};
         }},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        EXPECT_EQ(TooltipAt(v.restOn(*longOne)).toStdString(), longName.toStdString());
        // A name shown whole raises no tooltip, which reads here as an empty string.
        EXPECT_EQ(TooltipAt(v.restOn(*shortOne)).toStdString(), "");
    }
}

// The top-level texts, in list order.
QStringList Captions(const QTreeWidget& items) {
    QStringList captions;
    for (int i = 0; i < items.topLevelItemCount(); ++i)
        captions.append(items.topLevelItem(i)->text(0));
    return captions;
}

TEST(FillApplicationList, HidesAnUnknownApplicationUntilTheUserMadeSomethingOfIt) {
    TestApplication();
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "P");
    tree.Add(kTestSimpleAppID, project, "Writer");
    TPrjElement* unknown = tree.Add(kUnknownElementID, project);
    unknown->ExeName = "game.bin";
    QTreeWidget items;

    FillApplicationList(project, tree.project, items, false);
    // Without hiding, the unknown element is listed under its executable name.
    EXPECT_EQ(Captions(items), (QStringList{"Writer", "game.bin"}));
    FillApplicationList(project, tree.project, items, true);
    // With hiding, its shown name is still game.bin and it has no rule, so its item is removed.
    EXPECT_EQ(Captions(items), QStringList{"Writer"});

    unknown->Caption = "The game";
    FillApplicationList(project, tree.project, items, true);
    // A caption makes it show again, appended after the kept Writer item.
    EXPECT_EQ(Captions(items), (QStringList{"Writer", "The game"}));

    unknown->Caption.clear();
    unknown->Rules.SetManualByWork(true);
    FillApplicationList(project, tree.project, items, true);
    // With the caption gone its name falls back to game.bin, yet a manual rule keeps it listed.
    EXPECT_EQ(Captions(items), (QStringList{"Writer", "game.bin"}));
}

// The main window sorts the list by its column: names as a person reads
// them, not upper case first.
TEST(FillApplicationList, SortsAsAPersonReads) {
    TestApplication();
    // Upper and lower case are mixed, and numbers compare by value, so 9 comes before 10.
    const struct {
        const char* what;
        QStringList names, expected;
    } cases[] = {
        {"case", {"Banana", "apple", "Cherry"}, {"apple", "Banana", "Cherry"}},
        {"numbers", {"Editor 10", "editor 9", "Editor 1"}, {"Editor 1", "editor 9", "Editor 10"}},
    };
    for (const auto& c : cases) {
        TestTree tree;
        TPrjElement* project = tree.Add(kProjectElementID, tree.root, "P");
        for (const QString& name : c.names) tree.Add(kTestSimpleAppID, project, name);
        QTreeWidget items;
        FillApplicationList(project, tree.project, items, false);
        // Sorting goes through TReadingOrderItem::operator<, which compares the sort column's text
        // with LessAsRead.
        items.sortItems(0, Qt::AscendingOrder);
        EXPECT_EQ(Captions(items), c.expected) << c.what;
        items.sortItems(0, Qt::DescendingOrder);
        QStringList reversed = c.expected;
        std::reverse(reversed.begin(), reversed.end());
        // Descending order must be the exact reverse.
        EXPECT_EQ(Captions(items), reversed) << c.what;
    }
}

// The children of a folder stay listed: their nearest project is not the
// folder, yet they belong in its list.
TEST(FillApplicationList, KeepsTheListedChildrenWithTheirSelectionAndAddsTheMissing) {
    TestApplication();
    TestTree tree;
    TPrjElement* project = tree.Add(kProjectElementID, tree.root, "P");
    TPrjElement* folder = tree.Add(kFolderElementID, project, "F");
    TPrjElement* a = tree.Add(kTestSimpleAppID, folder, "A");
    TPrjElement* b = tree.Add(kTestSimpleAppID, folder, "A");  // same name, other entry
    TPrjElement* c = tree.Add(kTestWorkspaceAppID, folder, "C");
    TPrjElement* moved = tree.Add(kTestSimpleAppID, folder, "Moved");
    QTreeWidget items;
    items.setSelectionMode(QAbstractItemView::ExtendedSelection);
    FillApplicationList(folder, tree.project, items, false);
    ASSERT_EQ(items.topLevelItemCount(), 4);
    // A and its same-named sibling B have separate items; A's item is removed here so that it is
    // added again later.
    delete items.topLevelItem(0);  // A's item: the list holds B, C and Moved
    QTreeWidgetItem* itemB = items.topLevelItem(0);
    QTreeWidgetItem* itemC = items.topLevelItem(1);
    items.setCurrentItem(itemB);
    itemB->setSelected(true);
    // Moved now belongs to P, and gone holds the GUID of no element, so both lose their items in
    // the next fill, including the selected gone.
    moved->SetParent(project);
    const QUuid stale = QUuid::createUuid();
    auto* gone = new QTreeWidgetItem(&items, QStringList{"A"});
    gone->setData(0, kElementGuidRole, stale);
    gone->setSelected(true);

    FillApplicationList(folder, tree.project, items, false);

    // B and C keep their objects and places, A is appended last, and only B stays selected and
    // current.
    ASSERT_EQ(items.topLevelItemCount(), 3);
    EXPECT_EQ(items.topLevelItem(0), itemB);
    EXPECT_EQ(items.topLevelItem(1), itemC);
    EXPECT_EQ(items.topLevelItem(2)->data(0, kElementGuidRole).toUuid(), a->GUID);
    EXPECT_EQ(items.selectedItems(), QList<QTreeWidgetItem*>{itemB});
    EXPECT_EQ(items.currentItem(), itemB);
    EXPECT_EQ(itemB->data(0, kElementGuidRole).toUuid(), b->GUID);
    EXPECT_EQ(itemC->data(0, kElementGuidRole).toUuid(), c->GUID);
}

TEST(FillApplicationList, WithoutAParentLeavesTheListAlone) {
    TestApplication();
    TestTree tree;
    QTreeWidget items;
    new QTreeWidgetItem(&items, QStringList{"kept"});
    // A null parent returns before any item is examined, even one without a GUID.
    FillApplicationList(nullptr, tree.project, items, true);
    EXPECT_EQ(Captions(items), QStringList{"kept"});
}

}  // namespace
}  // namespace kairon
