#include "ui/kit/InfoPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <climits>

#include "base/RegistryValues.h"
#include "base/UserMessages.h"
#include "platform/settings/SettingsError.h"
#include "platform/settings/SettingsStore.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"
#include "ui/kit/Forms.h"
#include "ui/kit/PrivateMessages.h"
#include "ui/kit/WindowStateStore.h"

namespace kairon {

namespace {

const QString kHintsSection = QStringLiteral("VexoHints");
const QString kAllHintsSection = QStringLiteral("VexoHints\\AllHints");
const QString kVisibleValue = QStringLiteral("Visible");
constexpr int kGlyphArea = 20;   // the bottom-right square that closes the panel
constexpr int kGlyphInset = 12;  // from the box's right and bottom edges to the cross
constexpr int kGlyphSize = 7;    // the cross's square
constexpr int kTextInset = 4;    // between the frame and the text
constexpr int kGlyphGap = 2;     // at least between the cross and the text
// Below a last line that would reach the cross, so that the cross sits
// below it: the text then ends this far above the cross.
constexpr int kGlyphRoom = kGlyphInset - kTextInset;
constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

QString OwnSection(const QString& hintKey) { return kHintsSection + u'\\' + hintKey; }

// A value that can't be read must not hide a hint for good.
bool ReadVisibleFlag(const QString& section) {
    try {
        return ReadRegistryValue(kProgramKeyPath, section, true, kVisibleValue);
    } catch (const SettingsError&) {
        return true;
    }
}

// The close cross, where the desktop font's glyph would sit.
void PaintCloseGlyph(QPainter& painter, const QRect& square, const QColor& color) {
    painter.setPen(QPen(color, 1));
    painter.drawLine(square.topLeft(), square.bottomRight());
    painter.drawLine(square.topRight(), square.bottomLeft());
}

}  // namespace

TInfoPanel::TInfoPanel(QWidget* parent)
    : QWidget(parent),
      outlineColor_(palette().color(QPalette::Button)),
      color_(palette().color(QPalette::ToolTipBase)) {
    setMouseTracking(true);
}

TInfoPanel::~TInfoPanel() {
    try {
        StoreWindowState([this] { StoreVisibility(); });
    } catch (const std::exception& e) {
        UserMessages().Show(MessageKind::Error, QString::fromUtf8(kProductName),
                            QString::fromUtf8(e.what()));
    }
}

void TInfoPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    updateGeometry();
    AdjustHeight();
    update();
}

void TInfoPanel::SetHint(const QString& hint) {
    hint_ = hint;
    ReadVisibility();
}

void TInfoPanel::SetAllowClose(bool allowClose) {
    allowClose_ = allowClose;
    ReadVisibility();
    updateGeometry();
    AdjustHeight();
    update();
}

void TInfoPanel::SetOutlineSize(int size) {
    outlineSize_ = size;
    update();
}

void TInfoPanel::SetOutlineColor(const QColor& color) {
    outlineColor_ = color;
    update();
}

void TInfoPanel::SetDownlineSize(int size) {
    downlineSize_ = size;
    update();
}

void TInfoPanel::SetColor(const QColor& color) {
    color_ = color;
    update();
}

QString TInfoPanel::HintKey() const { return hint_.isEmpty() ? QStringLiteral("unknown") : hint_; }

QColor TInfoPanel::CloseGlyphColor() const {
    return glyphHot_ ? QColor(0xFF, 0, 0) : QColor(0x80, 0x80, 0x80);
}

void TInfoPanel::ReadVisibility() {
    if (!allowClose_) {
        closedByUser_ = false;
        setVisible(true);
        return;
    }
    const bool own = ReadVisibleFlag(OwnSection(HintKey()));
    closedByUser_ = !own;
    setVisible(own && ReadVisibleFlag(kAllHintsSection));
}

void TInfoPanel::StoreVisibility() {
    // Whether the panel shows now says nothing: the switch may hide it, and
    // a closing window hides every child before destroying it.
    const bool visible = !allowClose_ || !closedByUser_;
    const QString section = OwnSection(HintKey());
    // Each write replaces the settings file, so a value that reads the same
    // is left alone; a missing one reads as shown. A panel nobody closed
    // thus writes nothing: windows made and freed while the settings cannot
    // be written (a start that a signal ends) have nothing to report.
    if (ReadVisibleFlag(section) != visible)
        WriteRegistryValue(kProgramKeyPath, section, visible, kVisibleValue);
}

QRect TInfoPanel::CloseGlyphRect() const {
    if (!allowClose_) return {};
    const int right = width() - outlineSize_;
    const int bottom = height() - outlineSize_ - downlineSize_;
    return {right - kGlyphInset, bottom - kGlyphInset, kGlyphSize, kGlyphSize};
}

int TInfoPanel::TextWidth(int width) const {
    return std::max(1, width - 2 * (outlineSize_ + kTextInset));
}

bool TInfoPanel::LastLineReachesGlyph(int width) const {
    if (!allowClose_ || caption_.isEmpty()) return false;
    // Wrapped and centred as drawText wraps and centres it.
    const qreal textWidth = TextWidth(width);
    QTextLayout layout(QString(caption_).replace(u'\n', QChar::LineSeparator), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal lastWidth = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(textWidth);
        lastWidth = line.naturalTextWidth();
    }
    layout.endLayout();
    const qreal lastRight = outlineSize_ + kTextInset + (textWidth + lastWidth) / 2;
    return lastRight > width - outlineSize_ - kGlyphInset - kGlyphGap;
}

int TInfoPanel::heightForWidth(int width) const {
    const int textHeight =
        fontMetrics()
            .boundingRect(QRect(0, 0, TextWidth(width), INT_MAX / 2), kTextFlags, caption_)
            .height();
    return textHeight + 2 * outlineSize_ + downlineSize_ + 10 +
           (LastLineReachesGlyph(width) ? kGlyphRoom : 0);
}

void TInfoPanel::AdjustHeight() {
    // Resizing runs this again, with the height already right.
    const int height = heightForWidth(width());
    if (height != this->height()) resize(width(), height);
}

bool TInfoPanel::event(QEvent* event) {
    if (PrivateMessageOf(event) == WM_REFRESHHINTS) {
        ReadVisibility();
        return true;
    }
    return QWidget::event(event);
}

void TInfoPanel::paintEvent(QPaintEvent*) {
    // QRect's right() and bottom() are one short of an edge, so the boxes
    // are built from their edges' distances.
    const int o = outlineSize_;
    const int right = width() - o;
    const int bottom = height() - o - downlineSize_;
    const QRect box(o, o, right - o, bottom - o);
    QPainter painter(this);
    painter.fillRect(box, color_);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const int inset = o + kTextInset;
    painter.drawText(QRect(inset, inset, TextWidth(width()), bottom - kTextInset - inset),
                     kTextFlags, caption_);
    if (allowClose_) PaintCloseGlyph(painter, CloseGlyphRect(), CloseGlyphColor());
}

bool TInfoPanel::OverCloseGlyph(QPoint position) const {
    return position.x() > width() - kGlyphArea && position.y() > height() - kGlyphArea;
}

void TInfoPanel::SetGlyphHot(bool hot) {
    if (hot == glyphHot_) return;
    glyphHot_ = hot;
    // The panel's own cursor: one set for the whole screen would stay when
    // the panel hides under the pointer, since no leave event follows.
    if (hot) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    update();
}

void TInfoPanel::mouseMoveEvent(QMouseEvent* event) {
    if (allowClose_) SetGlyphHot(OverCloseGlyph(event->position().toPoint()));
    emit OnMouseMove(event->position().toPoint());
}

void TInfoPanel::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !rect().contains(position)) return;
    if (allowClose_ && OverCloseGlyph(position)) {
        closedByUser_ = true;
        SetGlyphHot(false);
        hide();
        // Kept at once: the switch for all panels may be flipped while this
        // window lives, and every panel then reads its value anew.
        StoreWindowState([this] { StoreVisibility(); });
        return;
    }
    emit OnClick();
}

void TInfoPanel::leaveEvent(QEvent* event) {
    SetGlyphHot(false);
    QWidget::leaveEvent(event);
}

void TInfoPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    AdjustHeight();
    update();
    emit OnResize();
}

void RefreshInfoPanels() { PostToAllForms(WM_REFRESHHINTS, &TInfoPanel::staticMetaObject); }

void HideAllHints() {
    WriteRegistryValue(kProgramKeyPath, kAllHintsSection, false, kVisibleValue);
    RefreshInfoPanels();
}

void ShowAllHints() {
    SettingsStore().RemoveSection(kAllHintsSection);
    RefreshInfoPanels();
}

void ResetAllHints() {
    SettingsStore().RemoveSection(kHintsSection);
    RefreshInfoPanels();
}

TInfoPanel* MakeHintPanel(QWidget* parent, const QString& key, bool allowClose) {
    auto* panel = new TInfoPanel(parent);
    panel->SetAllowClose(allowClose);
    panel->SetHint(key);
    panel->SetCaption(GetHintText(key));
    return panel;
}

}  // namespace kairon
