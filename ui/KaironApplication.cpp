/*
 * Overrides event dispatch so that an exception thrown by any event handler goes to
 * ReportUncaughtException instead of leaving the event loop. It also shows a widget's tooltip with
 * a long hide pause in place of the default display.
 */
#include "ui/KaironApplication.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <stdexcept>

#include "tracking/AppErrorHandler.h"

namespace kairon {

namespace {

// Hide pause in milliseconds: 100000 ms keeps a tooltip up for 100 seconds.
constexpr int kHintHidePauseMs = 100000;

// Returns true only when the receiver is a widget with a non-empty tooltip, after showing that
// text; false lets normal dispatch handle the event.
bool ShowLongToolTip(QObject* receiver, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->toolTip().isEmpty()) return false;
    // The cast relies on the caller passing only ToolTip events, which Qt delivers as QHelpEvent.
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, kHintHidePauseMs);
    return true;
}

}  // namespace

KaironApplication::KaironApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KaironApplication::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::ToolTip && ShowLongToolTip(receiver, event)) return true;
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportUncaughtException(receiver, e);
    } catch (...) {
        ReportUncaughtException(receiver, std::runtime_error("Unknown exception"));
    }
    // After a caught exception the event counts as unhandled and dispatch returns normally, so the
    // loop keeps running.
    return false;
}

}  // namespace kairon
