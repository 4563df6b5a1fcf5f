/*
 * Keeps the fake desktop as a map of window data and a separate top-first list of ids. Both, with
 * the foreground, screen-saver and pointer values, change only under one mutex. Setters let a test
 * build the scene, and the IWindowSystem queries read it back. ActivateWindow both logs each call
 * and moves the foreground. For an unknown id, caption, class, process and owner come from a
 * default Window, while WindowMapped gives false.
 */
#include "platform/testing/FakeWindowSystem.h"

#include <algorithm>
#include <stdexcept>

namespace kairon {

void FakeWindowSystem::SetWindow(WindowId id, const Window& window) {
    if (id == 0) throw std::invalid_argument("window 0 stands for no window");
    std::lock_guard lock(mutex_);
    // Only a new id joins the order, at its end, which is the bottom; a known id keeps its place.
    if (windows_.find(id) == windows_.end()) order_.push_back(id);
    windows_[id] = window;
}

void FakeWindowSystem::RemoveWindow(WindowId id) {
    std::lock_guard lock(mutex_);
    windows_.erase(id);
    // Erase-remove drops the id from the order, and an unknown id changes nothing.
    order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end());
}

void FakeWindowSystem::SetOrder(const std::vector<WindowId>& topFirst) {
    std::lock_guard lock(mutex_);
    std::vector<WindowId> sortedNew = topFirst;
    std::vector<WindowId> sortedOld = order_;
    // Comparing sorted copies checks that the new order is a permutation of the known windows.
    // With windows 1 and 2, {2,1} passes, while {1} or {1,1,2} throws and leaves the order as it
    // was.
    std::sort(sortedNew.begin(), sortedNew.end());
    std::sort(sortedOld.begin(), sortedOld.end());
    if (sortedNew != sortedOld) throw std::invalid_argument("the order must name every window once");
    order_ = topFirst;
}

void FakeWindowSystem::SetForeground(WindowId id) {
    std::lock_guard lock(mutex_);
    foreground_ = id;
}

void FakeWindowSystem::SetScreenSaverState(int state) {
    std::lock_guard lock(mutex_);
    screenSaverState_ = state;
}

void FakeWindowSystem::SetPointer(std::optional<PointerState> pointer) {
    std::lock_guard lock(mutex_);
    pointer_ = pointer;
}

FakeWindowSystem::Window FakeWindowSystem::Find(WindowId id) const {
    const auto it = windows_.find(id);
    return it == windows_.end() ? Window{} : it->second;
}

void FakeWindowSystem::ActivateWindow(WindowId window) {
    std::lock_guard lock(mutex_);
    activations_.push_back(window);
    // Window 0 is recorded but leaves the foreground as it was.
    if (window != 0) foreground_ = window;
}

std::vector<WindowId> FakeWindowSystem::Activations() const {
    std::lock_guard lock(mutex_);
    return activations_;
}

WindowId FakeWindowSystem::ForegroundWindow() {
    std::lock_guard lock(mutex_);
    return foreground_;
}

QString FakeWindowSystem::WindowCaption(WindowId window) {
    std::lock_guard lock(mutex_);
    return Find(window).Caption;
}

QString FakeWindowSystem::WindowClass(WindowId window) {
    std::lock_guard lock(mutex_);
    return Find(window).Class;
}

uint32_t FakeWindowSystem::WindowProcessId(WindowId window) {
    std::lock_guard lock(mutex_);
    return Find(window).ProcessId;
}

WindowId FakeWindowSystem::WindowOwner(WindowId window) {
    std::lock_guard lock(mutex_);
    return Find(window).Owner;
}

bool FakeWindowSystem::WindowMapped(WindowId window) {
    std::lock_guard lock(mutex_);
    const auto it = windows_.find(window);
    return it != windows_.end() && it->second.Mapped;
}

std::vector<WindowId> FakeWindowSystem::TopLevelWindows() {
    std::lock_guard lock(mutex_);
    return order_;
}

int FakeWindowSystem::ScreenSaverState() {
    std::lock_guard lock(mutex_);
    return screenSaverState_;
}

std::optional<PointerState> FakeWindowSystem::Pointer() {
    std::lock_guard lock(mutex_);
    return pointer_;
}

}  // namespace kairon
