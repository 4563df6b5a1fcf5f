#pragma once
// Shows a new user where to click: glides the pointer visibly to a tool
// button, or down a menu path, and clicks there so that the command runs as
// if the user had clicked it.
//
// Widget geometry can only be read on the interface thread, so the pilot is
// a timer-driven state machine there: one step of 5 pixels every 10 ms, a
// press, 100 ms, a release, 300 ms (time for a menu to open). Timers keep
// firing inside menus and modal loops, so the interface stays responsive.
//
// The click is a press and release sent in-process to the target widget,
// never system input: after a glide of seconds the pointer may lie over
// another program. It is sent only when the target still exists, is visible
// and is the widget under the pointer; otherwise the pilot stops without
// clicking. A pointer that does not follow (no pointer warps, a grab, a user
// pulling it away) ends the glide after a capped number of steps, unclicked.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <memory>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;

namespace kairon {

// The screen pointer as the pilot sees it.
class IPilotPointer {
public:
    virtual ~IPilotPointer() = default;
    virtual QPoint Pos() const = 0;
    virtual void MoveTo(const QPoint& pos) = 0;
};

// The desktop's pointer (QCursor).
std::unique_ptr<IPilotPointer> DesktopPointer();

// One glide step from Pointer towards Target: where the pointer goes, and
// whether another step follows (the distance before the step was 5 or more).
struct TGlideStep {
    QPoint Next;
    bool More = false;
};
TGlideStep GlideStep(const QPoint& pointer, const QPoint& target);

// The steps a glide takes at most before it gives up on a pointer that does
// not follow: the initial distance / 5 + 50.
int GlideStepCap(const QPoint& from, const QPoint& to);

// The centre of a client rectangle, each half rounded with ties to even.
QPoint ClientCentre(const QRect& client);

// The actions from the menu bar down to Leaf (Leaf last), or empty when Bar
// does not reach it.
std::vector<QAction*> MenuPathTo(const QMenuBar& bar, const QAction* leaf);

class TAutoMover final : public QObject {
    Q_OBJECT
public:
    explicit TAutoMover(std::unique_ptr<IPilotPointer> pointer, QObject* parent = nullptr);
    ~TAutoMover() override;

    // Kind 0: glides through the menu path of Item on Bar and clicks each
    // level, measuring a level only once its menu is open.
    void ClickMenuItem(QMenuBar* bar, QAction* item);
    // Kind 2: glides to the centre of Button and clicks it.
    void ClickToolButton(QWidget* button);
    // Frees the pilot once it has finished.
    void SetFreeOnFinish(bool on) { freeOnFinish_ = on; }

signals:
    // Raised once when the pilot ends; Clicked is false when it stopped
    // before its last click.
    void Finished(bool clicked);

private:
    enum class Next { Glide, Press, Release, AfterClick };
    void StartLevel();
    void Tick();
    void Glide();
    bool PointerOnTarget() const;
    void Send(bool press);
    void Finish(bool clicked);
    void Schedule(Next next, int ms);

    std::unique_ptr<IPilotPointer> pointer_;
    QTimer timer_;
    Next next_ = Next::Glide;
    bool freeOnFinish_ = false;
    bool running_ = false;

    int fTargetKind = -1;
    QPointer<QMenuBar> bar_;
    std::vector<QPointer<QAction>> path_;
    size_t level_ = 0;
    int fLastLeft = 0;
    QPointer<QWidget> clickWidget_;  // the widget this level clicks
    QPoint target_;
    int stepsLeft_ = 0;
};

}  // namespace kairon
