/*
 * Tests that the wrapping check box sizes itself to its caption and toggles from a click on any
 * caption line. Each test runs only where some installed font has 13-pixel lines with no leading,
 * so the expected heights can be fixed numbers. A form parents the box, since AdjustHeight does
 * nothing for a box without a parent.
 */
#include "ui/kit/QmCheckBox.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>

#include <optional>

#include "ui/testing/TestApplication.h"

namespace kairon {
namespace {

// A font whose lines are 13 pixels apart with no leading, the figure the
// control's heights are known for; none when no installed font has one.
std::optional<QFont> FontOf13PixelLines() {
    for (int pixelSize = 8; pixelSize <= 16; ++pixelSize) {
        QFont font;
        font.setPixelSize(pixelSize);
        const QFontMetrics metrics(font);
        // Both figures must be 13: equal line spacing and height mean the font adds no leading
        // between wrapped lines.
        if (metrics.lineSpacing() == 13 && metrics.height() == 13) return font;
    }
    return std::nullopt;
}

struct CheckBoxOnForm {
    explicit CheckBoxOnForm(const QFont& font) {
        form.setFont(font);
        box = new TqmCheckBox(&form);
    }
    // A caption of three words of which each line holds only one.
    void SetThreeLineCaption() {
        const QString word = QStringLiteral("Remember");
        const int advance = QFontMetrics(box->font()).horizontalAdvance(word);
        // The caption area is the width less 20, here one and a half words wide: one word fits,
        // but two words and a space don't, so the three words wrap to three lines.
        box->resize(20 + advance + advance / 2, box->height());
        box->SetCaption(word + ' ' + word + ' ' + word);
    }
    QWidget form;
    TqmCheckBox* box;
};

TEST(QmCheckBox, HeightFollowsTheWrappedCaption) {
    TestApplication();
    const std::optional<QFont> font = FontOf13PixelLines();
    if (!font) GTEST_SKIP() << "no font with 13-pixel lines";
    CheckBoxOnForm one(*font);
    one.box->resize(300, 30);
    one.box->SetCaption(QStringLiteral("Start with the session"));
    EXPECT_EQ(one.box->height(), 16);  // 13 + 2 raised to the minimum

    CheckBoxOnForm three(*font);
    three.SetThreeLineCaption();
    // Three lines of 13 pixels make 39, plus 2 gives 41, above the 16 minimum; heightForWidth must
    // report the same figure to layouts.
    EXPECT_EQ(three.box->height(), 41);
    EXPECT_EQ(three.box->heightForWidth(three.box->width()), 41);

    // No parent, so AdjustHeight leaves the height at the 30 set by resize even though four words
    // would wrap.
    TqmCheckBox orphan;
    orphan.resize(100, 30);
    orphan.SetCaption(QStringLiteral("Remember Remember Remember Remember"));
    EXPECT_EQ(orphan.height(), 30);
}

TEST(QmCheckBox, AClickOnTheThirdLineTogglesTheBox) {
    TestApplication();
    const std::optional<QFont> font = FontOf13PixelLines();
    if (!font) GTEST_SKIP() << "no font with 13-pixel lines";
    CheckBoxOnForm form(*font);
    form.SetThreeLineCaption();
    form.form.show();
    // x = 30 lies in the caption, right of the box at x = 20, and y = 33 is the middle of the
    // third line, which spans 26 to 39.
    const QPoint thirdLine(30, 2 * 13 + 7);
    // A press alone doesn't toggle a check box; the release at the same point completes the click.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, thirdLine, form.box->mapToGlobal(thirdLine), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(form.box, &event);
    }
    EXPECT_TRUE(form.box->isChecked());
}

}  // namespace
}  // namespace kairon
