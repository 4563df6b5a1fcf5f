#pragma once
// The application-wide handler of exceptions that no code caught.
#include <exception>

class QObject;

namespace kairon {

class TAppErrorHandler {
public:
    // Installs itself as the handler of the application object.
    TAppErrorHandler();
    // Removes itself again.
    ~TAppErrorHandler();
    TAppErrorHandler(const TAppErrorHandler&) = delete;
    TAppErrorHandler& operator=(const TAppErrorHandler&) = delete;

    void HandleException(const QObject* Sender, const std::exception& E);
};

// Called by the application object for every exception that reached the
// event loop; a plain box when no handler is installed.
void ReportUncaughtException(const QObject* Sender, const std::exception& E);

}  // namespace kairon
