/*
 * Opens a short-lived connection to the display named by DISPLAY and sends a checked warp to X, Y
 * on the first screen's root. It then waits for the server to accept or refuse the request.
 */
#include "platform/testing/WarpPointer.h"

#include <QScopeGuard>

#include <xcb/xcb.h>

#include <cstdlib>

namespace kairon {

bool WarpPointer(int x, int y) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto disconnect = qScopeGuard([&] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection)) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_generic_error_t* error = xcb_request_check(
        connection,
        xcb_warp_pointer_checked(connection, XCB_NONE, root, 0, 0, 0, 0, int16_t(x), int16_t(y)));
    std::free(error);
    return error == nullptr;
}

}  // namespace kairon
