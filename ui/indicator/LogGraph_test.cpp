/*
 * Renders TLogGraph into images and compares pixel rows as strings, so each test spells out which
 * pixels are bars. The fixture fixes two colours, turns an image row into '#', '.' and '?', and
 * applies the indicator's settings. The tests cover how rows follow the height, how values shift,
 * how the scale gives bar lengths, and where the background comes from in each style.
 */
#include "ui/indicator/LogGraph.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <string>

#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// The two greens are distinct so that Row can tell bar from background. Any other colour, such as
// Render's white, shows as '?'.
const QColor kBg(0, 128, 0);
const QColor kFg(0, 255, 0);

class LogGraphTest : public ::testing::Test {
protected:
    // Runs in each fixture test's constructor, before any widget is made.
    LogGraphTest() { TestApplication(); }

    // Row Y of the rendered graph, '#' for a bar pixel and '.' for background.
    static std::string Row(const QImage& image, int y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x)
            row += QColor(image.pixel(x, y)) == kFg ? '#' : (QColor(image.pixel(x, y)) == kBg ? '.' : '?');
        return row;
    }
    static QImage Render(TLogGraph& graph) {
        QImage image(graph.size(), QImage::Format_RGB32);
        // The white pre-fill makes pixels the graph leaves unpainted show as '?' instead of
        // passing for background.
        image.fill(Qt::white);
        graph.render(&image);
        return image;
    }
    // The indicator's graph: 36 wide, 0..104, two pixels per row.
    static void IndicatorSettings(TLogGraph& graph, int rows) {
        graph.SetColorBg(kBg);
        graph.SetColorFg(kFg);
        graph.SetBetweenSpace(2);
        graph.SetValueMin(0);
        graph.SetValueMax(104);
        // Two pixels per row gives exactly Rows rows. The width and range give a scale of 36 / 105
        // and a BarLength of 35.
        graph.resize(36, 2 * rows);
    }
};

TEST_F(LogGraphTest, RowsFollowTheHeight) {
    struct Case {
        int height, betweenSpace, rows;
    };
    // 65 / 3 = 21 rows. At spacing 1, a height of 1500 caps at 1000 rows. At spacing 3, a height
    // of 4000 is cut by the maximum height to 3000, again 1000 rows. A height of zero gives no
    // rows.
    for (const Case c : {Case{65, 3, 21}, Case{1500, 1, 1000}, Case{4000, 3, 1000}, Case{0, 2, 0}}) {
        TLogGraph graph;
        graph.SetBetweenSpace(c.betweenSpace);
        graph.resize(40, c.height);
        EXPECT_EQ(graph.ValuesCount(), c.rows) << c.height << "/" << c.betweenSpace;
        EXPECT_EQ(graph.maximumHeight(), 1000 * c.betweenSpace);
        // resize is bounded by the maximum height that Layout set.
        EXPECT_LE(graph.height(), 1000 * c.betweenSpace);
    }
}

TEST_F(LogGraphTest, BetweenSpaceZeroIsRefused) {
    TLogGraph graph;
    graph.SetBetweenSpace(0);
    // 3 is the default from the member initialiser, left in place.
    EXPECT_EQ(graph.BetweenSpace(), 3);
}

TEST_F(LogGraphTest, AddValueShiftsUpAndSetValueTouchesOneRow) {
    TLogGraph graph;
    graph.SetBetweenSpace(1);
    graph.resize(40, 5);
    for (int v = 1; v <= 5; ++v) graph.SetValue(v - 1, v);
    // The rows held 1..5. The shift drops 1 and appends 6.
    graph.AddValue(6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(graph.Value(i), i + 2);

    graph.resize(40, 400);
    // With 400 rows, SetValue reaches every row and changes only the row it names.
    for (int i = 0; i < 400; ++i) graph.SetValue(i, 7);
    graph.SetValue(300, 9);
    for (int i = 0; i < 400; ++i) EXPECT_EQ(graph.Value(i), i == 300 ? 9 : 7) << i;

    TLogGraph empty;
    empty.resize(40, 0);
    empty.AddValue(3);  // no rows: nothing happens
    // The zero height left ValuesCount at 0, so row 0 keeps the array's zero initial value.
    EXPECT_EQ(empty.Value(0), 0);
}

TEST_F(LogGraphTest, BarsOfTheIndicatorGraph) {
    TLogGraph graph;
    IndicatorSettings(graph, 5);
    // (104 + 1) * 36 / 105 - 1 = 35, so bars start at x = 1.
    ASSERT_EQ(graph.BarLength(), 35);
    const int64_t values[] = {100, 50, 0, 120, 104};
    // Rows lie at y 1, 3, 5, 7 and 9: one pixel down for the default raised bevel, then every two
    // pixels.
    for (int i = 0; i < 5; ++i) graph.SetValue(i, values[i]);
    const QImage image = Render(graph);

    const std::string none(36, '.');
    EXPECT_EQ(Row(image, 0), none);  // the first row lies one pixel down
    EXPECT_EQ(Row(image, 1), "." + std::string(34, '#') + ".");  // 100: x 1..34
    EXPECT_EQ(Row(image, 2), none);
    EXPECT_EQ(Row(image, 3), "." + std::string(16, '#') + std::string(19, '.'));  // 50: x 1..16
    EXPECT_EQ(Row(image, 5), ".#" + std::string(34, '.'));  // 0: a dot at x 1
    EXPECT_EQ(Row(image, 7), "." + std::string(35, '#'));   // 120 drawn as 104
    // 104 is ValueMax itself, so it draws the same full bar as the clamped 120.
    EXPECT_EQ(Row(image, 9), Row(image, 7));
}

TEST_F(LogGraphTest, WithoutBevelRowsStartAtTheTopAndBarsEndOnePixelFurther) {
    TLogGraph graph;
    IndicatorSettings(graph, 2);
    graph.SetBevel(TBevelCut::bvNone);
    graph.SetValue(0, 50);
    const QImage image = Render(graph);
    // Row 0 now lies at y = 0. The value 50 gives length 19 - 1 = 18 and end 18, so the bar covers
    // x 1..17.
    EXPECT_EQ(Row(image, 0), "." + std::string(17, '#') + std::string(18, '.'));
}

TEST_F(LogGraphTest, LabelsStylePaintsNothingSoWhatLiesUnderItShows) {
    QWidget under;
    QPalette palette = under.palette();
    palette.setColor(QPalette::Window, Qt::white);
    under.setPalette(palette);
    under.setAutoFillBackground(true);
    auto* graph = new TLogGraph(&under);
    IndicatorSettings(*graph, 3);
    for (int i = 0; i < 3; ++i) graph->SetValue(i, 80);
    // The style is set after the values, which would otherwise draw bars over the white.
    graph->SetViewStyle(TViewStyle::vsLabels);
    under.resize(graph->size());
    QImage image(under.size(), QImage::Format_RGB32);
    // The black pre-fill makes any pixel that the white parent does not cover fail the check.
    image.fill(Qt::black);
    under.render(&image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(QColor(image.pixel(x, y)), QColor(Qt::white)) << x << "," << y;
}

TEST_F(LogGraphTest, APictureUnderTheGraphIsItsBackgroundWhereItCoversIt) {
    QWidget parent;
    auto* picture = new QLabel(&parent);
    // Columns 0..19 are blue and 20..59 yellow. The picture is one pixel high, so only graph row y
    // = 0 lies on it.
    QImage stripes(60, 1, QImage::Format_RGB32);
    for (int x = 0; x < 60; ++x)
        stripes.setPixel(x, 0, x < 20 ? qRgb(0, 0, 255) : qRgb(255, 255, 0));
    picture->setPixmap(QPixmap::fromImage(stripes));
    picture->setGeometry(0, 0, 60, 1);
    auto* graph = new TLogGraph(&parent);
    IndicatorSettings(*graph, 2);
    // No bevel puts row 0 at y = 0, on the picture's only row.
    graph->SetBevel(TBevelCut::bvNone);
    graph->SetImage(picture);
    graph->move(16, 0);  // over the picture's columns 16 to 51

    const QImage image = Render(*graph);
    // Row 0: the picture's blue columns 16 to 19, then yellow, and the zero
    // value's dot at x = 1.
    for (int x = 0; x < 36; ++x) {
        // Graph x 0..3 show picture columns 16..19, which are blue. x = 1 is overdrawn by the zero
        // value's dot.
        const QColor expected = x == 1 ? kFg : (x < 4 ? QColor(0, 0, 255) : QColor(255, 255, 0));
        EXPECT_EQ(QColor(image.pixel(x, 0)), expected) << x;
    }
    // Where the picture ends the graph draws no background of its own.
    EXPECT_NE(QColor(image.pixel(20, 1)), kBg);

    // A null pixmap sends PaintBackground back to the ColorBg fill. y = 1 lies between rows 0 and
    // 2, so that row is all background.
    picture->setPixmap(QPixmap());
    EXPECT_EQ(Row(Render(*graph), 1), std::string(36, '.')) << "without a picture, ColorBg";
}

}  // namespace
}  // namespace kairon
