/*
 * Saves a window's show state, screen DPI and normal geometry as registry values in a section
 * named after the window. It restores them only when the DPI still matches, first bringing the
 * rectangle onto one of the current screens. BringOntoScreen picks the area the rectangle overlaps
 * most, or the nearest one, then shrinks and clamps the rectangle into it. TFrameKeeper watches a
 * window and its native handle. At the first exposure after each show, it pulls the framed window
 * into its screen's free area.
 */
#include "ui/kit/FormPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <optional>

#include "base/RegistryValues.h"
#include "ui/kit/WindowStateStore.h"

namespace kairon {

namespace {

// These are the values written as ShowCmd; when restoring, only 3 is acted on.
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;

// The section depends only on the object name, so two windows with the same name share one place.
QString SectionOf(const QWidget* form) { return QStringLiteral("Forms\\") + form->objectName(); }

// Right and bottom are written as left plus width and top plus height: (100,120) with size 300x200
// gives "100,120,400,320".
QString RectText(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(r.left())
        .arg(r.top())
        .arg(r.left() + r.width())
        .arg(r.top() + r.height());
}

// Accepts only four integers with right above left and bottom above top, so "10,10,10,20" gives no
// rectangle; taking width as right minus left undoes RectText.
std::optional<QRect> RectOfText(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (v[2] <= v[0] || v[3] <= v[1]) return std::nullopt;
    return QRect(v[0], v[1], v[2] - v[0], v[3] - v[1]);
}

// Uses the form's screen, else the primary screen, else 96 when there is no screen, rounded so it
// compares with the stored integer.
int Dpi(const QWidget* form) {
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

// Minimised takes precedence over maximised when both flags are set.
int ShowCmdOf(Qt::WindowStates state) {
    if (state & Qt::WindowMinimized) return kShowMinimized;
    if (state & Qt::WindowMaximized) return kShowMaximized;
    return kShowNormal;
}

// Zero when the rectangles touch or overlap, otherwise the squared gap along each axis; 64 bits
// keep large gaps from overflowing.
int64_t DistanceSquared(const QRect& a, const QRect& b) {
    const int64_t dx = std::max({0, b.left() - (a.left() + a.width()), a.left() - (b.left() + b.width())});
    const int64_t dy = std::max({0, b.top() - (a.top() + a.height()), a.top() - (b.top() + b.height())});
    return dx * dx + dy * dy;
}

// Fits its window onto the screen at the first exposure after each showing:
// the window manager has framed it by then, so its frame is known.
class TFrameKeeper final : public QObject {
public:
    explicit TFrameKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    // The native handle may first exist, or be replaced, only after a show, so it is looked up at
    // every Show and filtered once per distinct handle; pending_ lets only the first exposed
    // Expose after a show trigger a fit.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            pending_ = true;
            QWindow* handle = window_.windowHandle();
            if (handle != nullptr && handle != watchedHandle_) {
                handle->installEventFilter(this);
                watchedHandle_ = handle;
            }
        } else if (watched == watchedHandle_ && event->type() == QEvent::Expose && pending_ &&
                   watchedHandle_->isExposed()) {
            pending_ = false;
            Fit();
        }
        return false;
    }

private:
    void Fit() {
        const QScreen* screen = window_.screen();
        // A maximised or full-screen window is left as it is.
        if (screen == nullptr || window_.isMaximized() || window_.isFullScreen()) return;
        const QMargins frame = watchedHandle_->frameMargins();
        const QRect framed = window_.geometry().marginsAdded(frame);
        const QRect area = screen->availableGeometry();
        if (area.contains(framed)) return;
        // The fit works on the framed rectangle and takes the frame off afterwards, because
        // setGeometry takes the client geometry.
        QRect inside = BringOntoScreen(framed, {area}).marginsRemoved(frame);
        inside.setSize(inside.size().expandedTo(window_.minimumSize()));
        window_.setGeometry(inside);
    }

    QWidget& window_;
    QWindow* watchedHandle_ = nullptr;
    bool pending_ = false;
};

}  // namespace

// On equal overlap the earlier area wins; with no overlap at all, the earliest of the nearest
// areas wins.
QRect BringOntoScreen(const QRect& rect, const QList<QRect>& availableAreas) {
    if (availableAreas.isEmpty()) return rect;
    const QRect* best = nullptr;
    int64_t bestOverlap = 0;
    for (const QRect& area : availableAreas) {
        const QRect common = area.intersected(rect);
        const int64_t overlap = int64_t(common.width()) * common.height();
        if (overlap > bestOverlap) bestOverlap = overlap, best = &area;
    }
    if (!best) {
        int64_t nearest = std::numeric_limits<int64_t>::max();
        for (const QRect& area : availableAreas)
            if (const int64_t d = DistanceSquared(area, rect); d < nearest) nearest = d, best = &area;
    }
    // Keeps the top-left, shrinks to the area's size, then clamps each axis: 300x200 at (3100,100)
    // in an area spanning x 1920 to 3200 ends at (2900,100).
    QRect result(rect.topLeft(), rect.size().boundedTo(best->size()));
    // After the shrink, the upper bound is never below the lower one, as std::clamp requires.
    result.moveLeft(std::clamp(result.left(), best->left(), best->left() + best->width() - result.width()));
    result.moveTop(std::clamp(result.top(), best->top(), best->top() + best->height() - result.height()));
    return result;
}

void SaveFormPlacement(const QWidget* form) {
    StoreWindowState([form] {
        const QString section = SectionOf(form);
        // Flags is always 0 and MinMaxPos always -1s; only ShowCmd, PixelsPerInch and NormPos are
        // read back.
        WriteRegistryValue(kProgramKeyPath, section, 0, QStringLiteral("Flags"));
        WriteRegistryValue(kProgramKeyPath, section, ShowCmdOf(form->windowState()),
                           QStringLiteral("ShowCmd"));
        WriteRegistryValue(kProgramKeyPath, section, Dpi(form), QStringLiteral("PixelsPerInch"));
        WriteRegistryValue(kProgramKeyPath, section, QStringLiteral("-1,-1,-1,-1"),
                           QStringLiteral("MinMaxPos"));
        // The client geometry, never the frame: the frame's extents are known
        // only once the window manager has mapped the window.
        WriteRegistryValue(kProgramKeyPath, section, RectText(form->normalGeometry()),
                           QStringLiteral("NormPos"));
    });
}

bool RestoreFormPlacement(QWidget* form) {
    const QString section = SectionOf(form);
    // A missing value reads as 0, which counts as nothing saved.
    const int dpi = ReadRegistryValue(kProgramKeyPath, section, 0, QStringLiteral("PixelsPerInch"));
    if (dpi == 0 || dpi != Dpi(form)) return false;
    const std::optional<QRect> normal = RectOfText(
        ReadRegistryValue(kProgramKeyPath, section, QString(), QStringLiteral("NormPos")));
    if (!normal) return false;
    QList<QRect> areas;
    // Every screen's free area counts, so a place on a secondary screen stays on that screen.
    for (const QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
    form->setGeometry(BringOntoScreen(*normal, areas));
    // A window comes back normal or maximised, never minimised: the user
    // opened it to see it (the main window even closes when minimised).
    const int showCmd =
        ReadRegistryValue(kProgramKeyPath, section, kShowNormal, QStringLiteral("ShowCmd"));
    // Any value other than 3 leaves the window state untouched.
    if (showCmd == kShowMaximized) form->setWindowState(Qt::WindowMaximized);
    return true;
}

// The keeper is a child of the window and is destroyed with it; each call adds another keeper.
void KeepFrameOnScreen(QWidget& window) { new TFrameKeeper(window); }

// The offset is the difference between the two centres, so the size stays and the top-left lands
// at the area's centre minus half the form.
void CenterOnPrimaryScreen(QWidget& form) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
}

}  // namespace kairon
