#pragma once
// A configuration store over in-memory settings, for tests.
#include <QTemporaryDir>
#include <memory>

#include "platform/testing/FakeSettingsStore.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "tracking/ConfStore.h"

namespace kairon {

struct TestConfStore {
    TemporaryConfigHome home;
    FakeSettingsStore settings;
    ScopedSettingsStore installed{settings};
    QTemporaryDir folder;
    TConfStore conf{folder.path() + "/", [] { return 1280; }, folder.path() + "/"};
};

}  // namespace kairon
