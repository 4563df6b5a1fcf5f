/*
 * Opens its own X connection, selects structure events on the target window, then polls. Each look
 * drains events for an unmap or destroy of that window, and once a second it sends the ICCCM
 * WM_CHANGE_STATE request to go iconic. The loop ends when the window has left, the connection
 * breaks or the poll deadline passes. The result is whether the window left.
 */
#include "platform/testing/MinimiseWindow.h"

#include <QDeadlineTimer>
#include <QScopeGuard>

#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/testing/PollUntil.h"
#include "platform/testing/XcbAtom.h"

namespace kairon {
namespace {

constexpr uint32_t kIconicState = 3;
// A request the manager took shows within a moment on a loaded machine.
constexpr int kAskAgainAfterMs = 1000;

// The request of the ICCCM: a WM_CHANGE_STATE message to the root window.
void AskToMinimise(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t changeState,
                   WindowId window) {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = changeState;
    request.data.data32[0] = kIconicState;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
}

}  // namespace

bool MinimiseWindow(WindowId window) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // The guard disconnects on every return, also when connecting failed.
    const auto disconnect = qScopeGuard([&] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection)) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t changeState = XcbAtom(connection, "WM_CHANGE_STATE");
    if (changeState == XCB_ATOM_NONE) return false;
    // The window's unmapping tells that it left the screen, however soon
    // something maps it again.
    const uint32_t windowEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_generic_error_t* error = xcb_request_check(
        connection,
        xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &windowEvents));
    const bool watched = error == nullptr;
    std::free(error);
    // Without the event mask the unmapping could not be seen, so an unknown or bad window gives
    // false before any request is sent.
    if (!watched) return false;

    bool left = false;
    // A zero deadline has already expired, so the first look sends the request at once.
    QDeadlineTimer askAgain(0);
    PollUntil([&] {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const int type = event->response_type & 0x7f;
            left |= (type == XCB_UNMAP_NOTIFY &&
                     reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window == window) ||
                    (type == XCB_DESTROY_NOTIFY &&
                     reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window);
            std::free(event);
        }
        // A broken connection ends the wait too, and the result is false unless the window's
        // leaving was already seen.
        if (left || xcb_connection_has_error(connection)) return true;
        if (askAgain.hasExpired()) {
            AskToMinimise(connection, root, changeState, window);
            askAgain.setRemainingTime(kAskAgainAfterMs);
        }
        return false;
    });
    return left;
}

}  // namespace kairon
