#include "hook/InputListener.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/ipc/IpcObjectName.h"

namespace kairon {

namespace {

void Warn(const std::string& text) { std::fprintf(stderr, "libTMPRHook: %s\n", text.c_str()); }

// What goes wrong while setting up; reported once as the warning.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

XcbConnection Connect(xcb_window_t& root) {
    int screenNumber = 0;
    XcbConnection connection(xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(connection.get()))
        throw SetupError("no X display; input is not watched");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) throw SetupError("the X display has no such screen");
    root = screens.data->root;
    return connection;
}

struct XInputVersion {
    uint8_t opcode = 0;
    uint16_t major = 0;
    uint16_t minor = 0;
};

XInputVersion QueryXInput(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_input_id);
    if (extension == nullptr || !extension->present)
        throw SetupError("the X server lacks XInput; input is not watched");
    // 2.2 is the version that knows touch events; an older server answers
    // with its own version.
    xcb_input_xi_query_version_reply_t* reply = xcb_input_xi_query_version_reply(
        connection, xcb_input_xi_query_version(connection, 2, 2), nullptr);
    if (reply == nullptr) throw SetupError("XInput's version cannot be asked");
    const XInputVersion version{extension->major_opcode, reply->major_version,
                                reply->minor_version};
    std::free(reply);
    if (version.major < 2) throw SetupError("the X server lacks XInput 2; input is not watched");
    return version;
}

void SelectRawEvents(xcb_connection_t* connection, xcb_window_t root,
                     const XInputVersion& version) {
    uint32_t bits = XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS |
                    XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    if (version.major > 2 || version.minor >= 2) bits |= XCB_INPUT_XI_EVENT_MASK_RAW_TOUCH_BEGIN;
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, bits};
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_input_xi_select_events_checked(connection, root, 1, &mask.head));
    if (error != nullptr) {
        std::free(error);
        throw SetupError("the raw input events cannot be selected");
    }
}

FileDescriptor MakeStopFd() {
    FileDescriptor fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!fd.IsOpen()) throw SetupError("no event descriptor for stopping the listener");
    return fd;
}

}  // namespace

void XcbDisconnect::operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }

std::unique_ptr<InputListener> InputListener::Start() {
    try {
        xcb_window_t root = 0;
        XcbConnection connection = Connect(root);
        const XInputVersion version = QueryXInput(connection.get());
        SelectRawEvents(connection.get(), root, version);
        return std::unique_ptr<InputListener>(
            new InputListener(std::move(connection), MakeStopFd(), version.opcode));
    } catch (const std::exception& e) {
        Warn(e.what());
        return nullptr;
    }
}

InputListener::InputListener(XcbConnection connection, FileDescriptor stopFd, uint8_t inputOpcode)
    : userActive_(kUserActiveEventName),
      commonArea_(kCommonAreaName),
      connection_(std::move(connection)),
      stopFd_(std::move(stopFd)),
      inputOpcode_(inputOpcode),
      thread_([this] { Run(); }) {}

InputListener::~InputListener() {
    const uint64_t one = 1;
    if (write(stopFd_.Get(), &one, sizeof one) != sizeof one) Warn("the listener cannot be told to stop");
    thread_.join();
}

// Nothing in here throws: every call is plain C or an atomic step.
void InputListener::Run() {
    pollfd fds[2] = {{xcb_get_file_descriptor(connection_.get()), POLLIN, 0},
                     {stopFd_.Get(), POLLIN, 0}};
    while (HandleQueuedEvents()) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR) {
            Warn("waiting for input failed; input is no longer watched");
            return;
        }
        if (fds[1].revents != 0) return;
    }
    Warn("the connection to the X display is lost; input is no longer watched");
}

bool InputListener::HandleQueuedEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC && generic->extension == inputOpcode_) {
            switch (generic->event_type) {
            case XCB_INPUT_RAW_KEY_PRESS:
                commonArea_.IncrementKeyCount();
                [[fallthrough]];
            case XCB_INPUT_RAW_BUTTON_PRESS:
            case XCB_INPUT_RAW_MOTION:
            case XCB_INPUT_RAW_TOUCH_BEGIN:
                // Only the change from clear to set wakes the waiters.
                if (!userActive_.IsSet()) userActive_.Set();
                break;
            default: break;
            }
        }
        std::free(event);
    }
    return xcb_connection_has_error(connection_.get()) == 0;
}

}  // namespace kairon
