#include "tracking/AppErrorHandler.h"

#include <QString>

#include "base/UserMessages.h"
#include "tracking/ProductInfo.h"

namespace kairon {

namespace {
TAppErrorHandler* gInstalled = nullptr;

void ShowPlainWarning(const std::exception& E) {
    UserMessages().Show(MessageKind::Warning, QString::fromUtf8(kProductName),
                        QString::fromUtf8(E.what()));
}
}  // namespace

TAppErrorHandler::TAppErrorHandler() { gInstalled = this; }

TAppErrorHandler::~TAppErrorHandler() {
    if (gInstalled == this) gInstalled = nullptr;
}

void TAppErrorHandler::HandleException(const QObject*, const std::exception& E) {
    ShowPlainWarning(E);
}

void ReportUncaughtException(const QObject* Sender, const std::exception& E) {
    if (gInstalled)
        gInstalled->HandleException(Sender, E);
    else
        ShowPlainWarning(E);
}

}  // namespace kairon
