// The hint panels and the category tree as the desktop draws them; writes
// screenshots/hint-panels-and-categories.png.
#include <gtest/gtest.h>
#include <QDir>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

#include "model/ElementLibrary.h"
#include "platform/testing/BuildTreePath.h"
#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/PollUntil.h"
#include "ui/kit/ElBaseView.h"
#include "ui/kit/Forms.h"
#include "ui/kit/InfoPanel.h"
#include "ui/testing/LayoutChecks.h"
#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// Two hint panels beside the shipped category tree in one window, checked for fit and layout, then
// grabbed.
TEST(KitControlsX11, HintPanelsAndTheShippedCategoryTree) {
    TestApplication();
    FakeSettingsStore settings;
    ScopedSettingsStore scope(settings);
    TElementLibrary library(BuildTreePath(KAIRON_SHIPPED_DIR "/ElLibs/default.elb"));

    KForm form;
    form.setWindowTitle(QStringLiteral("Controls"));
    auto* layout = new QHBoxLayout(&form);
    auto* column = new QWidget(&form);
    // The fixed 260-pixel width makes the long caption wrap, so the panel's height depends on its
    // width.
    column->setFixedWidth(260);
    auto* panels = new QVBoxLayout(column);
    layout->addWidget(column);
    auto* first = new TInfoPanel(column);
    first->SetHint(QStringLiteral("Gallery1"));
    first->SetCaption(QStringLiteral(
        "Drag applications onto a project to file their time there. Close this hint with the "
        "cross in its corner."));
    auto* second = new TInfoPanel(column);
    second->SetHint(QStringLiteral("Gallery2"));
    second->SetCaption(QStringLiteral("A hint that the user cannot close."));
    // The second panel shows no close cross.
    second->SetAllowClose(false);
    panels->addWidget(first);
    panels->addWidget(second);
    panels->addStretch();
    auto* tree = new TElBaseView(&form);
    tree->SetLibrary(&library);
    tree->SetCategories(BuildTreePath(KAIRON_SHIPPED_DIR "/ElLibs/category.tre"));
    ASSERT_GT(tree->topLevelItemCount(), 0);
    layout->addWidget(tree);
    form.resize(620, 380);
    form.show();
    // Layout and grab need a window that is mapped and exposed, which happens asynchronously after
    // show().
    ASSERT_TRUE(PollUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }));

    // The first category with applications, expanded down to them.
    QTreeWidgetItem* category = tree->topLevelItem(0);
    while (category->childCount() > 0) category = category->child(0);
    // Expands the item and each of its ancestors, top-level included.
    for (QTreeWidgetItem* up = category; up; up = up->parent()) tree->expandItem(up);
    ASSERT_GT(category->childCount(), 0);
    tree->setCurrentItem(category->child(0));

    // A point 6 pixels in from the bottom-right corner, where the close cross is drawn. A pointer
    // moving there must turn the glyph pure red.
    const QPoint corner(first->width() - 6, first->height() - 6);
    QMouseEvent move(QEvent::MouseMove, corner, first->mapToGlobal(corner), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move synchronously, so the colour can be read right after it.
    QCoreApplication::sendEvent(first, &move);
    ASSERT_EQ(first->CloseGlyphColor(), QColor(0xFF, 0, 0));

    // Every caption fits its panel's box.
    for (TInfoPanel* panel : {first, second})
        EXPECT_EQ(panel->height(), panel->heightForWidth(panel->width()));
    ExpectWholeAndApart(form);
    EXPECT_TRUE(WrappedTextsFit(form));
    ExpectItemsWholeOrTipped(*tree);
    // mkpath also succeeds when the directory already exists.
    ASSERT_TRUE(QDir().mkpath(BuildTreePath(KAIRON_SCREENSHOT_DIR)));
    EXPECT_TRUE(
        form.grab().save(BuildTreePath(KAIRON_SCREENSHOT_DIR "/hint-panels-and-categories.png")));
}

}  // namespace
}  // namespace kairon
