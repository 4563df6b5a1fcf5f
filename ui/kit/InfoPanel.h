#pragma once
// Hint panels: a framed box in the tool-tip colour with a short text, which
// the user can close with the cross in its bottom-right corner.
//
// Visibility lives in the settings, below the program's key:
//   VexoHints\AllHints   Visible  the switch for all panels
//   VexoHints\<HintKey>  Visible  the panel's own state: false only when the
//                                 user closed it with its cross
// Missing values, and values that can't be read, count as true. A panel
// reads both when its Hint or AllowClose is set and on WM_REFRESHHINTS, and
// writes its own value when the user closes it and when it is destroyed,
// each time only when that value reads otherwise.
// The own value records the user's close alone, never a hiding by the
// switch, so that showing all panels again brings back every panel the user
// did not close himself.
//
// A panel lives on a window: it shows and hides itself within its parent.
// Interface thread only.
#include <QColor>
#include <QString>
#include <QWidget>

namespace kairon {

class TInfoPanel : public QWidget {
    Q_OBJECT
public:
    explicit TInfoPanel(QWidget* parent = nullptr);
    // Stores the visibility; a failure is told once (StoreWindowState),
    // never thrown.
    ~TInfoPanel() override;

    QString Caption() const { return caption_; }
    // Adapts the height to the wrapped text.
    void SetCaption(const QString& caption);
    // The hint key; shown as no tool tip. Setting it reads the visibility.
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    // The panel has a close cross and a stored visibility. Setting it reads
    // the visibility.
    bool AllowClose() const { return allowClose_; }
    void SetAllowClose(bool allowClose);
    // The margin between the control's edge and the framed box.
    int OutlineSize() const { return outlineSize_; }
    void SetOutlineSize(int size);
    // Kept for the owners that set it: the margin shows the parent's
    // background, as with the desktop's styles.
    QColor OutlineColor() const { return outlineColor_; }
    void SetOutlineColor(const QColor& color);
    // Extra space below the box.
    int DownlineSize() const { return downlineSize_; }
    void SetDownlineSize(int size);
    // The box's fill; the palette's tool-tip base at creation.
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);

    // Hint, or "unknown" when it is empty.
    QString HintKey() const;
    // Gray, or red while the pointer is over the cross.
    QColor CloseGlyphColor() const;
    // Where the cross is drawn; empty without AllowClose. The text keeps
    // clear of it.
    QRect CloseGlyphRect() const;

    void ReadVisibility();
    // Writes the own value when the stored one reads otherwise (a missing
    // value reads as shown).
    void StoreVisibility();
    // Height = the caption's wrapped height + 2 * OutlineSize + DownlineSize
    // + 10, and 8 more when its last line would reach the close cross, which
    // then sits below it.
    void AdjustHeight();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // A click that did not close the panel.
    void OnClick();
    void OnMouseMove(QPoint position);
    void OnResize();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool OverCloseGlyph(QPoint position) const;
    // The width of the caption's lines in a panel Width wide.
    int TextWidth(int width) const;
    bool LastLineReachesGlyph(int width) const;
    void SetGlyphHot(bool hot);

    QString caption_;
    QString hint_;
    bool allowClose_ = true;
    int outlineSize_ = 4;
    QColor outlineColor_;
    int downlineSize_ = 0;
    QColor color_;
    bool glyphHot_ = false;
    bool closedByUser_ = false;
};

// Every panel on every form, or on a frame of a form, reads its visibility
// again (posted, so it happens from the event loop).
void RefreshInfoPanels();
// Hides every panel through the switch, then refreshes.
void HideAllHints();
// Erases the switch, then refreshes: panels the user closed stay closed.
void ShowAllHints();
// Erases every stored visibility, then refreshes: every panel shows again.
void ResetAllHints();

// A panel on Parent for the hint Key, captioned with the key's hint text.
TInfoPanel* MakeHintPanel(QWidget* parent, const QString& key, bool allowClose = true);

}  // namespace kairon
