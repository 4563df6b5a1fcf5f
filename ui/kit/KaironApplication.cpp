#include "ui/kit/KaironApplication.h"

#include <QWidget>
#include <stdexcept>

#include "tracking/AppErrorHandler.h"
#include "tracking/Variables.h"

namespace kairon {

namespace {

// A widget shows its own tooltip, and the tooltip of a child that has none,
// for its tooltip duration. Every widget is polished before it is first
// shown; one whose duration was chosen on purpose keeps it.
void SetToolTipDuration(QObject* receiver) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget && widget->toolTipDuration() < 0) widget->setToolTipDuration(kHintHidePauseMs);
}

}  // namespace

KaironApplication::KaironApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The program ends only when asked: the indicator, a tool window, does
    // not count as a window that keeps it running, so closing a dialog (or
    // any window while the indicator is hidden) would end the run.
    setQuitOnLastWindowClosed(false);
}

bool KaironApplication::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::Polish) SetToolTipDuration(receiver);
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportUncaughtException(receiver, e);
    } catch (...) {
        ReportUncaughtException(receiver, EUnknownException());
    }
    return false;
}

bool KaironApplication::event(QEvent* event) {
    // Threads and timers stop, and the main form may close, once the flag is set.
    if (event->type() == QEvent::Quit) ApplicationClosing = true;
    return QApplication::event(event);
}

}  // namespace kairon
