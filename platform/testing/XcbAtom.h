#pragma once
// The atom of a name on an X connection, made when the server has none yet;
// XCB_ATOM_NONE when the server did not answer.
#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace kairon {

inline xcb_atom_t XcbAtom(xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace kairon
