#include "platform/settings/SettingsStore.h"

#include "platform/settings/ConfFileSettingsStore.h"

namespace kairon {

namespace {

ConfFileSettingsStore gSettingsFile;
ISettingsStore* gStore = &gSettingsFile;

}  // namespace

ISettingsStore& SettingsStore() { return *gStore; }

void SetSettingsStore(ISettingsStore* store) { gStore = store ? store : &gSettingsFile; }

}  // namespace kairon
