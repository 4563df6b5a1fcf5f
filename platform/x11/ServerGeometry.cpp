/*
 * Asks the X server, over a connection of its own, for the window's size and for where its origin
 * lies in root coordinates, and joins the two into one rectangle. Scope guards free each reply and
 * close the connection on every return path.
 */
#include "platform/x11/ServerGeometry.h"

#include <QScopeGuard>

#include <xcb/xcb.h>

#include <cstdlib>

namespace kairon {

QRect ServerGeometry(WindowId window) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto disconnect = qScopeGuard([&] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection)) return {};
    const auto id = static_cast<xcb_window_t>(window);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    const auto freeGeometry = qScopeGuard([&] { std::free(geometry); });
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
    const auto freePlace = qScopeGuard([&] { std::free(place); });
    // A window the server doesn't know gives null replies, hence the empty rectangle.
    if (geometry == nullptr || place == nullptr) return {};
    return {place->dst_x, place->dst_y, geometry->width, geometry->height};
}

}  // namespace kairon
