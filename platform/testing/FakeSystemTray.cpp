/*
 * Plays the tray manager on its own X connection. The constructor claims the screen's tray
 * selection with an unmapped input-only window and announces the claim with a MANAGER message on
 * the root. DockRequests later drains that connection's events and keeps the windows named by dock
 * requests. When the connection fails, or another client already owns the selection, the object
 * stays not running and no window is made.
 */
#include "platform/testing/FakeSystemTray.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

#include "platform/testing/XcbAtom.h"

namespace kairon {
namespace {

// The value of a tray opcode message's second data word that asks to dock.
constexpr uint32_t kRequestDock = 0;

xcb_window_t SelectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    // A failed request gives no reply, and that counts as no owner.
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return owner;
}

}  // namespace

FakeSystemTray::FakeSystemTray() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // xcb_connect reports the default screen's number, so the roots iterator is stepped that far
    // to reach its root.
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t selection =
        XcbAtom(connection_, "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber));
    opcode_ = XcbAtom(connection_, "_NET_SYSTEM_TRAY_OPCODE");
    const xcb_atom_t manager = XcbAtom(connection_, "MANAGER");
    if (SelectionOwner(connection_, selection) != XCB_WINDOW_NONE) return;

    // The tray's own window, never mapped: the icons' requests come to it.
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(connection_, window, selection, XCB_CURRENT_TIME);
    // Reading the owner back tells whether the claim took, since another client may win the
    // selection between the check and the claim.
    running_ = SelectionOwner(connection_, selection) == window;
    if (!running_) return;

    // Tells the programs already running that a tray has come.
    xcb_client_message_event_t announce{};
    announce.response_type = XCB_CLIENT_MESSAGE;
    announce.format = 32;
    announce.window = root;
    announce.type = manager;
    announce.data.data32[0] = XCB_CURRENT_TIME;
    announce.data.data32[1] = selection;
    announce.data.data32[2] = window;
    xcb_send_event(connection_, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&announce));
    xcb_flush(connection_);
}

FakeSystemTray::~FakeSystemTray() { xcb_disconnect(connection_); }

const std::vector<WindowId>& FakeSystemTray::DockRequests() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The top bit marks events sent by another client, as every dock request is, so it is
        // masked off.
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == opcode_ && message->data.data32[1] == kRequestDock)
                docked_.push_back(message->data.data32[2]);
        }
        std::free(event);
    }
    return docked_;
}

}  // namespace kairon
