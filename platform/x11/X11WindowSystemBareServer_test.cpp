// Runs on a virtual display without a window manager and without the
// X-Resource and MIT-SCREEN-SAVER extensions.
#include "platform/x11/X11WindowSystem.h"

#include "platform/testing/TestWindowProcess.h"
#include "platform/testing/XcbAtom.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kairon {
namespace {

class BareServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        x11_ = X11WindowSystem::Open();
        ASSERT_NE(x11_, nullptr) << "no X display";
    }
    std::unique_ptr<X11WindowSystem> x11_;
};

TEST_F(BareServerTest, ScreenSaverStateIsUnknownWithoutTheExtension) {
    EXPECT_EQ(x11_->ScreenSaverState(), -1);
}

struct PidCase {
    const char* name;
    QStringList arguments;
    int expected;  // -1: the real process id
};

class BareServerPidTest : public BareServerTest,
                          public ::testing::WithParamInterface<PidCase> {};

TEST_P(BareServerPidTest, ProcessIdComesFromTheWindowsOwnClaim) {
    TestWindowProcess program;
    ASSERT_TRUE(program.Start(GetParam().arguments)) << program.ErrorText().toStdString();
    const uint32_t expected = GetParam().expected < 0 ? program.ProcessId()
                                                      : static_cast<uint32_t>(GetParam().expected);
    EXPECT_EQ(x11_->WindowProcessId(program.Windows().front()), expected);
}

INSTANTIATE_TEST_SUITE_P(Claims, BareServerPidTest,
                         ::testing::Values(PidCase{"RealPid", {}, -1},
                                           PidCase{"OtherPid", {"--pid", "4242"}, 4242},
                                           PidCase{"NoPid", {"--pid", "none"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BareServerTest, TopLevelWindowsWithoutWindowManager) {
    TestWindowProcess program;
    ASSERT_TRUE(program.Start({"--count", "2", "--unmapped", "1"}))
        << program.ErrorText().toStdString();
    const std::vector<WindowId> windows = x11_->TopLevelWindows();
    for (const WindowId window : program.Windows()) {
        EXPECT_EQ(std::count(windows.begin(), windows.end(), window), 1) << window;
    }
}

// Plays the part of a window manager on its own connection: puts a frame
// around a client and marks the client with WM_STATE.
class Framer {
public:
    Framer() : connection_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~Framer() { xcb_disconnect(connection_); }

    xcb_window_t MappedWindow(xcb_window_t parent) {
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, parent, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(connection_, window);
        return window;
    }
    xcb_window_t Frame(xcb_window_t client) {
        const xcb_window_t frame = MappedWindow(root_);
        xcb_reparent_window(connection_, client, frame, 0, 0);
        const xcb_atom_t wmState = XcbAtom(connection_, "WM_STATE");
        const uint32_t normalState[] = {1, XCB_NONE};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, client, wmState, wmState, 32, 2,
                            normalState);
        return frame;
    }
    void Focus(xcb_window_t window) {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_NONE, window, XCB_CURRENT_TIME);
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_),
                                            nullptr));  // round trip: the focus is set
    }
    bool Ok() const { return !xcb_connection_has_error(connection_); }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

TEST_F(BareServerTest, ForegroundIsTheClientAroundOrInsideTheFocus) {
    TestWindowProcess program;
    ASSERT_TRUE(program.Start({})) << program.ErrorText().toStdString();
    const WindowId client = program.Windows().front();
    Framer framer;
    const xcb_window_t frame = framer.Frame(client);
    const xcb_window_t inner = framer.MappedWindow(client);

    struct Case {
        const char* name;
        xcb_window_t focus;
        WindowId expected;
    };
    const Case cases[] = {
        {"client", client, client},
        {"child of the client", inner, client},
        {"frame", frame, client},
        {"pointer root", XCB_INPUT_FOCUS_POINTER_ROOT, 0},
        {"none", XCB_NONE, 0},
    };
    for (const Case& c : cases) {
        framer.Focus(c.focus);
        ASSERT_TRUE(framer.Ok());
        EXPECT_EQ(x11_->ForegroundWindow(), c.expected) << c.name;
    }
    const std::vector<WindowId> windows = x11_->TopLevelWindows();
    EXPECT_EQ(std::count(windows.begin(), windows.end(), client), 1);
    EXPECT_EQ(std::count(windows.begin(), windows.end(), frame), 0);
}

}  // namespace
}  // namespace kairon
