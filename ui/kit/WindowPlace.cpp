#include "ui/kit/WindowPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include "platform/x11/ServerGeometry.h"

namespace kairon {

namespace {

// Where the X server has Window's inside; nothing on another window system.
std::optional<QPoint> ServerPlace(const QWindow& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    const QRect server = ServerGeometry(static_cast<WindowId>(window.winId()));
    if (server.isEmpty()) return std::nullopt;
    return server.topLeft();
}

// A child of the window it keeps. The native window is made when the widget
// is first shown, and made anew when it is shown after its flags changed:
// the keeper follows it at each show.
class TPlaceKeeper final : public QObject {
public:
    explicit TPlaceKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
        FollowNativeWindow();
    }

    void SetPlace(TWindowPlace place) { place_ = std::move(place); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            if (event->type() == QEvent::Show) FollowNativeWindow();
            return false;
        }
        if (watched != native_) return false;
        switch (event->type()) {
            case QEvent::Expose: {
                // Exposed anew: the window manager has mapped the window.
                const bool exposed = native_->isExposed();
                if (exposed && !exposed_) PlaceWhenMapped();
                exposed_ = exposed;
                break;
            }
            case QEvent::Move:
            case QEvent::Resize:
                // Seen before the widget takes the native window's new idea.
                if (exposed_) CheckReport();
                break;
            default: break;
        }
        return false;
    }

private:
    void FollowNativeWindow() {
        QWindow* native = window_.windowHandle();
        if (native == native_) return;
        if (native_) native_->removeEventFilter(this);
        native_ = native;
        exposed_ = false;
        if (native_) native_->installEventFilter(this);
    }

    bool Normal() const {
        return !(window_.windowState() &
                 (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }

    std::optional<QPoint> Wanted() const { return place_ ? place_() : std::nullopt; }

    // Mapped: the window goes where it belongs, else where the widget's idea
    // has it while the native window's idea differs (a report read off the
    // frame, or a resize that followed one, took that one), else where the
    // X server has it.
    void PlaceWhenMapped() {
        if (!Normal()) return;
        const QPoint widgetPlace = window_.geometry().topLeft();
        QPoint target = widgetPlace;
        if (const std::optional<QPoint> wanted = Wanted()) target = *wanted;
        else if (widgetPlace == native_->position())
            target = ServerPlace(*native_).value_or(widgetPlace);
        MoveWindowTo(window_, target);
    }

    // A report that puts the window elsewhere than the X server has it,
    // while the server has it where it belongs: the report was read off the
    // frame. Telling the native window that place moves nothing.
    void CheckReport() {
        if (!Normal()) return;
        const QPoint intended = Wanted().value_or(window_.geometry().topLeft());
        if (native_->position() == intended) return;
        if (ServerPlace(*native_) == intended) native_->setPosition(intended);
    }

    QWidget& window_;
    TWindowPlace place_;
    QPointer<QWindow> native_;
    bool exposed_ = false;
};

}  // namespace

void KeepPlaceAtEachMap(QWidget& window, TWindowPlace place) {
    TPlaceKeeper* keeper = nullptr;
    for (QObject* child : window.children())
        if (auto* found = dynamic_cast<TPlaceKeeper*>(child)) keeper = found;
    if (!keeper) keeper = new TPlaceKeeper(window);
    keeper->SetPlace(std::move(place));
}

void MoveWindowTo(QWidget& window, QPoint place) {
    // Each idea is told only when it differs: the widget's alone passes a
    // move on to the native window only when the widget's own idea changes.
    if (window.geometry().topLeft() != place) window.setGeometry(QRect(place, window.size()));
    QWindow* native = window.windowHandle();
    if (native && native->position() != place) native->setPosition(place);
}

}  // namespace kairon
