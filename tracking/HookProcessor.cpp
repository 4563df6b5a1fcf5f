#include "tracking/HookProcessor.h"

#include "base/FatalError.h"
#include "base/UserMessages.h"
#include "tracking/ProductInfo.h"

namespace kairon {

QString HookLibraryMissingText() {
    return QStringLiteral("Unable to load %1.\nPlease reinstall Tempiro Desk Chronicle.")
        .arg(QString::fromUtf8(kHookLibraryFileName));
}

namespace {

// A sleep until input wakes anyway after this long; the settings read at the
// next poll may have changed without input.
constexpr std::chrono::seconds kRestWaitLimit{60};

std::unique_ptr<THookLibrary> BindLibrary(const QString& path) {
    try {
        return std::make_unique<THookLibrary>(path);
    } catch (const EHookLibraryError& e) {
        qWarning("%s", e.what());
        UserMessages().Show(MessageKind::Error, QString::fromUtf8(kProductName),
                            HookLibraryMissingText());
        throw EFatalError(HookLibraryMissingText());
    }
}

}  // namespace

THookProcessor::THookProcessor(const QString& libraryPath, TSources sources)
    : sources_(std::move(sources)), library_(BindLibrary(libraryPath)) {
    library_->SetHook();
    thread_ = std::thread([this] { Run(); });
}

THookProcessor::~THookProcessor() {
    stop_.RequestStop();
    if (sources_.Windows) sources_.Windows->InterruptWait();
    thread_.join();
    library_->UnHook();
}

void THookProcessor::SignalUserActive() { sources_.UserActive->Set(); }

void THookProcessor::Run() {
    while (!sources_.ApplicationClosing() && !stop_.StopRequested()) {
        TIdleSettings settings;
        bool atRest = false;
        try {
            settings = sources_.Settings();
            // Watched before the pointer is read, so that no input after the
            // read passes unseen while the thread sleeps.
            const bool watching =
                settings.ToStopTracking && sources_.Windows && sources_.Windows->WatchInput();
            atRest = Poll(settings) && watching;
        } catch (...) {
            faults_.Report(CurrentExceptionText());
        }
        if (stop_.SleepFor(PollPeriod(settings))) return;
        if (atRest) sources_.Windows->WaitForInput(kRestWaitLimit);
    }
}

bool THookProcessor::Poll(const TIdleSettings& settings) {
    // Asked once: the two uses are a few microseconds apart.
    const bool saverPauses = ScreenSaverPauses(settings);
    if (saverPauses) sources_.RestartTiming->store(true);
    // Always asked, so the last position stays current.
    const bool moved = CheckActivity();
    if ((moved || !settings.ToStopTracking) && !saverPauses) sources_.UserActive->Set();
    return !moved && !saverPauses;
}

bool THookProcessor::CheckActivity() {
    if (!sources_.Windows) return false;
    const std::optional<PointerState> pointer = sources_.Windows->Pointer();
    if (!pointer) return false;
    const bool moved = pointer->X != lastCursorPos_.X || pointer->Y != lastCursorPos_.Y;
    lastCursorPos_ = *pointer;
    return moved;
}

bool THookProcessor::ScreenSaverPauses(const TIdleSettings& settings) {
    return settings.PauseOnScreensaver && sources_.Windows &&
           sources_.Windows->ScreenSaverState() == 1;
}

}  // namespace kairon
