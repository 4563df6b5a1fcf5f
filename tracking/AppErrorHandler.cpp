/*
 * Builds a report from an exception (its demangled dynamic type, its message and a serious flag)
 * and writes it to standard error every time. Reports are shown through the installed handler's
 * presenter from a queued call, or as a plain warning. A file-scope pointer holds the most
 * recently built handler, and the queued call checks it, so a destroyed handler is never called.
 * busy_ stops further showings until Present ends.
 */
#include "tracking/AppErrorHandler.h"

#include <cxxabi.h>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "base/Assert.h"
#include "base/UserMessages.h"
#include "tracking/ProductInfo.h"
#include "tracking/Variables.h"

namespace kairon {

namespace {
// Set by each constructor; only the destructor of that same handler clears it.
TAppErrorHandler* gInstalled = nullptr;

QString Demangled(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

void WriteToStandardError(const TErrorReport& report) {
    std::fprintf(stderr, "Error %s with message \"%s\"\n", qPrintable(report.ClassName),
                 qPrintable(report.Message));
    std::fflush(stderr);
}

void ShowPlainWarning(const TErrorReport& report) {
    UserMessages().Show(MessageKind::Warning, QString::fromUtf8(kProductName), report.Message);
}
}  // namespace

TErrorReport DescribeException(const std::exception& E) {
    // For example, a std::logic_error is serious, while any std::runtime_error subclass is a plain
    // warning.
    const bool moduleError = dynamic_cast<const std::runtime_error*>(&E) != nullptr;
    const bool assertion = dynamic_cast<const AssertionFailure*>(&E) != nullptr;
    return {Demangled(typeid(E)), QString::fromUtf8(E.what()), !moduleError && !assertion};
}

TAppErrorHandler::TAppErrorHandler() { gInstalled = this; }

TAppErrorHandler::~TAppErrorHandler() {
    if (gInstalled == this) gInstalled = nullptr;
}

void TAppErrorHandler::SetPresenter(TErrorPresenter presenter) {
    presenter_ = std::move(presenter);
}

void TAppErrorHandler::HandleException(const QObject*, const std::exception& E) {
    const TErrorReport report = DescribeException(E);
    // Written before the busy check, so every exception reaches standard error even when nothing
    // is shown.
    WriteToStandardError(report);
    if (busy_) return;
    busy_ = true;
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no event loop to queue to, so the report is shown at
    // once.
    if (!app) {
        Present(report);
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [this, report] {
            if (gInstalled == this) Present(report);  // else the handler is gone
        },
        Qt::QueuedConnection);
}

void TAppErrorHandler::Present(const TErrorReport& report) {
    // Cleared also when the presenter throws.
    struct Done {
        bool& busy;
        // The destructor resets busy_ on every exit from Present, including a throw from the
        // presenter.
        ~Done() { busy = false; }
    } done{busy_};
    // Once closing, the windows a dialog would sit on are being freed.
    if (presenter_ && !IsApplicationClosing()) presenter_(report);
    else ShowPlainWarning(report);
}

void SetErrorPresenter(TErrorPresenter presenter) {
    if (gInstalled) gInstalled->SetPresenter(std::move(presenter));
}

void ReportUncaughtException(const QObject* Sender, const std::exception& E) {
    // Without a handler there is no busy guard and no queueing: each exception is written and
    // shown at once.
    if (gInstalled) {
        gInstalled->HandleException(Sender, E);
        return;
    }
    const TErrorReport report = DescribeException(E);
    WriteToStandardError(report);
    ShowPlainWarning(report);
}

}  // namespace kairon
