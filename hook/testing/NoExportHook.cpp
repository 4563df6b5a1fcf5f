// A broken stand-in of the input hook for tests: it exports SetHook but not
// UnHook, so a program that binds it must refuse it. SetHook leaves a mark
// in the environment, so a test can tell it was never called.
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int SetHook(void) {
    setenv("KAIRON_TEST_NOEXPORT_SETHOOK_CALLED", "1", 1);
    return 1;
}
