#pragma once
// Notices that the model and the controller send to every open window. The
// model never talks to windows itself: it posts the message number to the
// sink installed by the user interface, which delivers it to every top-level
// window later, from the event loop. Until a sink is installed, posts go
// nowhere.
namespace kairon {

// Private window messages that go to every window.
// Hint panels: read the visibility again.
inline constexpr int WM_REFRESHHINTS = 0x400 + 341;
// The current project changed, or the tree changed or was loaded.
inline constexpr int WM_PROJECTCHANGED = 0x400 + 600;
// The configuration changed.
inline constexpr int WM_CONFIGCHANGED = 0x400 + 701;
// The project file was opened, saved under another name, created or
// cleared, or an entry's properties changed.
inline constexpr int WM_ELEMENTSCHANGED = 0x400 + 702;
// A new association was added.
inline constexpr int WM_ASSOCIATIONADDED = 0x400 + 703;

class IBroadcastSink {
public:
    virtual ~IBroadcastSink() = default;
    // Queues Message for every window; never delivers it before returning.
    virtual void Post(int message) = 0;
};

// The sink in use.
IBroadcastSink& BroadcastSink();
// Installs a sink (nullptr restores the silent one). The caller keeps
// ownership and keeps it alive while it is installed.
void SetBroadcastSink(IBroadcastSink* sink);

}  // namespace kairon
