#pragma once
// The application-wide handler of exceptions that no code caught.
//
// Route: every exception is written to standard error at once (class and
// message). A programming fault (anything that is neither a
// std::runtime_error, the base of every module error, nor an
// AssertionFailure) is "serious"; the rest are plain warnings. What is shown
// goes to the presenter that the windows install, or, without one or once
// the program is closing, to the message sink as a plain warning.
//
// Nothing is shown inside the failing event: the presenter runs from a
// queued call once the event loop is back, because a modal loop opened
// inside a paint, resize or mouse-grab dispatch would re-enter the widget
// that just failed. While one report is pending or shown, further
// exceptions show nothing (they still reach standard error).
//
// Interface thread only.
#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

class QObject;

namespace kairon {

// What catch (...) hands on: an exception we know nothing about.
class EUnknownException : public std::exception {
public:
    const char* what() const noexcept override { return "Unknown exception"; }
};

struct TErrorReport {
    QString ClassName;  // the demangled dynamic type
    QString Message;
    bool Serious = false;
};

// Shows one report and returns once the user has dealt with it.
using TErrorPresenter = std::function<void(const TErrorReport&)>;

class TAppErrorHandler {
public:
    // Installs itself as the handler of the application object.
    TAppErrorHandler();
    // Removes itself again.
    ~TAppErrorHandler();
    TAppErrorHandler(const TAppErrorHandler&) = delete;
    TAppErrorHandler& operator=(const TAppErrorHandler&) = delete;

    void HandleException(const QObject* Sender, const std::exception& E);
    // The windows' presenter; an empty one sends reports to the message sink.
    void SetPresenter(TErrorPresenter presenter);

private:
    void Present(const TErrorReport& report);

    TErrorPresenter presenter_;
    bool busy_ = false;  // a report is pending or shown
};

// The class name and kind of E.
TErrorReport DescribeException(const std::exception& E);

// Sets the presenter of the installed handler (none: nothing happens).
void SetErrorPresenter(TErrorPresenter presenter);

// Called by the application object for every exception that reached the
// event loop; standard error and a plain box when no handler is installed.
void ReportUncaughtException(const QObject* Sender, const std::exception& E);

}  // namespace kairon
