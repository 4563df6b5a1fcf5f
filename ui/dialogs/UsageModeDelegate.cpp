/*
 * Paints the usage-mode choices as 50-pixel bands, with alternating stripes, small wrapped text
 * and a picture for the first three rows. The item delegate paints the drop-down rows. The combo
 * paints its closed face through the same static PaintMode, after letting the style draw only the
 * frame and arrow.
 */
#include "ui/dialogs/UsageModeDelegate.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTextLayout>

#include "ui/kit/Icons.h"

namespace kairon {
namespace {

// Used for each row's size hint and, plus 4, for the combo's fixed height.
constexpr int kBandHeight = 50;
constexpr QSize kFlagSize(32, 32);  // the pictures' own size

// A font set in pixels reports pointSizeF() as -1, hence the 7.5 pt fallback; a 9 pt font becomes
// 7.65 pt.
QFont SmallFont(const QFont& font) {
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.85 : 7.5);
    return small;
}

// Word-wrapped lines of Text in Rect; the last line that fits takes the rest
// of the text, elided.
void DrawWrapped(QPainter& painter, const QRect& rect, const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int y = rect.top();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(rect.width());
        // This is true when the line after this one would not fit. With rect top 2, bottom 47 and
        // a spacing of 14, the lines at y 2 and 16 are drawn plainly, and the one at y 30 (30 + 28
        // > 48) is drawn elided.
        const bool lastFitting = y + 2 * metrics.lineSpacing() > rect.bottom() + 1;
        if (lastFitting) {
            // Everything from this line's start on is taken, so the ellipsis stands for all the
            // words that do not fit.
            const QString rest = text.mid(line.textStart());
            painter.drawText(QPoint(rect.left(), y + metrics.ascent()),
                             metrics.elidedText(rest, Qt::ElideRight, rect.width()));
            break;
        }
        painter.drawText(QPoint(rect.left(), y + metrics.ascent()),
                         text.mid(line.textStart(), line.textLength()));
        y += metrics.lineSpacing();
    }
    layout.endLayout();
}

}  // namespace

// An index of -1, as from an empty combo's currentIndex(), gives -1 % 2 == -1, so a white
// background and no picture.
void TUsageModeDelegate::PaintMode(QPainter& painter, const QRect& rect, int index,
                                   const QString& text, bool selected, bool closedBox,
                                   const QFont& font) {
    // The colours of the original 0x00BBGGRR values 0x00FFF0A2 and 0x00FFF0E9.
    static const QColor kSelected(0xA2, 0xF0, 0xFF);
    static const QColor kEven(0xE9, 0xF0, 0xFF);
    static const char* const kFlags[] = {"flag_3", "flag_1", "flag_2"};
    // Save and restore keep the font and pen changes from leaking into the caller's painter.
    painter.save();
    QColor background = index % 2 == 0 ? kEven : QColor(Qt::white);
    if (selected) background = kSelected;
    // The closed combo face is always white; otherwise selection beats the stripe.
    if (closedBox) background = Qt::white;
    painter.fillRect(rect, background);
    const QRect band = rect.adjusted(0, 0, 0, -2);
    // The 40-pixel left margin leaves room for the 32-pixel picture drawn 3 pixels in.
    const QRect textRect = band.adjusted(40, 2, -4, 0);
    const QFont small = SmallFont(font);
    painter.setFont(small);
    painter.setPen(Qt::black);
    DrawWrapped(painter, textRect, text, small);
    // The row index picks the picture name, so only rows 0 to 2 get one.
    if (index >= 0 && index < 3)
        painter.drawPixmap(band.left() + 3, band.top() + 4,
                           NamedIcon(QLatin1String(kFlags[index])).pixmap(kFlagSize));
    painter.restore();
}

void TUsageModeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    PaintMode(*painter, option.rect, index.row(), index.data().toString(),
              option.state.testFlag(QStyle::State_Selected), false, option.font);
}

QSize TUsageModeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Each row is as wide as the view and always one band high.
    return {option.rect.width(), kBandHeight};
}

TUsageModeCombo::TUsageModeCombo(QWidget* parent) : QComboBox(parent) {
    // Parented to the combo, the delegate is deleted with it.
    setItemDelegate(new TUsageModeDelegate(this));
    setFixedHeight(kBandHeight + 4);
}

void TUsageModeCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Clearing the text and icon makes the style draw only the frame and arrow; PaintMode then
    // draws the content into the edit field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect edit =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // closedBox forces a white background whatever the current row.
    TUsageModeDelegate::PaintMode(painter, edit, currentIndex(), currentText(), false, true,
                                  font());
}

}  // namespace kairon
