/*
 * Tests the checks a shared memory object must pass before it is mapped. Objects planted by hand
 * with the wrong size, with any group or other permission bit, or with another owner must be
 * refused by SharedCommonArea and NamedManualResetEvent with an IpcError that names both the fault
 * and the object. A fresh SharedMapping must create an owner-only object of the requested size,
 * and it must wait while another process has the object unsized. Unlinking a name that does not
 * exist must not throw.
 */
#include "platform/ipc/SharedMemory.h"

#include <atomic>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ipc/IpcError.h"
#include "platform/ipc/IpcObjectName.h"
#include "platform/ipc/NamedManualResetEvent.h"
#include "platform/ipc/SharedCommonArea.h"
#include "platform/testing/PollUntil.h"
#include "platform/testing/TaskState.h"
#include "platform/testing/UniqueIpcName.h"

namespace kairon {
namespace {

// Owner given to planted objects in the root-only cases; the expected messages name this same uid.
constexpr uid_t kOtherUser = 54321;

// Makes the object by hand, as another program or user might have left it.
int PlantObject(const std::string& name, off_t size, mode_t mode) {
    // O_EXCL makes the call fail when the name already exists, so a test never works on an object
    // left by someone else. fchmod then sets the exact mode, which the creation mode alone would
    // not do because the umask applies to it.
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return -1;
    if (ftruncate(fd, size) != 0 || fchmod(fd, mode) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// errorPart is a piece of text that the IpcError message must contain; otherOwner hands the object
// to kOtherUser before it is opened.
struct PlantedCase {
    const char* title;
    std::function<void(const std::string& baseName)> open;
    off_t size;
    mode_t mode;
    bool otherOwner;
    const char* errorPart;
};

// The constructor alone runs the checks, so each lambda builds its object and drops it at once.
const auto kOpenArea = [](const std::string& base) { SharedCommonArea area(base); };
const auto kOpenEvent = [](const std::string& base) { NamedManualResetEvent event(base); };

TEST(SharedMemoryTest, RefusesObjectsOfWrongSizeOrThatOthersCanReach) {
    const PlantedCase cases[] = {
        {"area one byte short", kOpenArea, 47, 0600, false, "has 47 bytes instead of 48"},
        {"area of a whole page", kOpenArea, 4096, 0600, false, "has 4096 bytes instead of 48"},
        {"area never sized", kOpenArea, 0, 0600, false, "has 0 bytes instead of 48"},
        {"area readable by all", kOpenArea, 48, 0644, false, "open to other users (mode 0644)"},
        {"area writable by group", kOpenArea, 48, 0620, false, "open to other users (mode 0620)"},
        {"area of another user", kOpenArea, 48, 0600, true, "belongs to user 54321"},
        {"event of the area's size", kOpenEvent, 48, 0600, false, "has 48 bytes instead of 4"},
        {"event readable by all", kOpenEvent, 4, 0644, false, "open to other users (mode 0644)"},
        {"event of another user", kOpenEvent, 4, 0600, true, "belongs to user 54321"},
    };
    for (const PlantedCase& c : cases) {
        SCOPED_TRACE(c.title);
        // fchown to another uid needs root, so those cases are skipped for other users.
        if (c.otherOwner && geteuid() != 0) continue;  // only root can give an object away
        const std::string base = UniqueIpcName("planted");
        const std::string name = IpcObjectName(base);
        const int fd = PlantObject(name, c.size, c.mode);
        ASSERT_GE(fd, 0);
        if (c.otherOwner) {
            ASSERT_EQ(fchown(fd, kOtherUser, kOtherUser), 0);
        }
        close(fd);

        // Opening must throw. The message is searched for both the fault text and the full object
        // name, so a refusal for some other reason still fails the case.
        try {
            c.open(base);
            ADD_FAILURE() << "the planted object was accepted";
        } catch (const IpcError& e) {
            EXPECT_NE(std::string(e.what()).find(c.errorPart), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        UnlinkSharedMemory(name);
    }
}

TEST(SharedMemoryTest, CreatesAPrivateObjectOfTheRequestedSize) {
    const std::string name = IpcObjectName(UniqueIpcName("fresh"));
    {
        const SharedMapping mapping(name, 48);
        EXPECT_EQ(mapping.Size(), 48u);
    }
    // The mapping is already destroyed here, so this also shows that the object outlives its
    // mapping until it is unlinked.
    const int fd = shm_open(name.c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    struct stat info {};
    ASSERT_EQ(fstat(fd, &info), 0);
    close(fd);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 48);
    EXPECT_EQ(info.st_uid, getuid());
    UnlinkSharedMemory(name);
}

// A process that has just created the object has not sized it yet; opening
// it in that moment must wait for the size instead of refusing it.
TEST(SharedMemoryTest, WaitsForTheCreatorToSizeANewObject) {
    const std::string name = IpcObjectName(UniqueIpcName("racing"));
    const int fd = PlantObject(name, 0, 0600);
    ASSERT_GE(fd, 0);
    // The opener's thread id lets TaskState check whether it is asleep, and returned lets the poll
    // stop early if it never sleeps.
    std::atomic<pid_t> opener{0};
    std::atomic<bool> sizing{false};
    std::atomic<bool> returned{false};
    bool sizedBeforeReturn = false;
    std::size_t openedSize = 0;
    std::thread opening([&] {
        opener = gettid();
        try {
            openedSize = SharedMapping(name, 48).Size();
        } catch (const IpcError& e) {
            ADD_FAILURE() << e.what();
        }
        sizedBeforeReturn = sizing.load();
        returned = true;
    });
    // Asleep between its looks at the size: it has met the empty object.
    EXPECT_TRUE(PollUntil([&] { return TaskState(opener) == 'S' || returned; }));
    EXPECT_FALSE(returned) << "the opener returned before the object had its size";
    // This is set before ftruncate, so an opener that read true after returning could not have
    // returned before the sizing began.
    sizing = true;
    EXPECT_EQ(ftruncate(fd, 48), 0);
    close(fd);
    opening.join();
    EXPECT_TRUE(sizedBeforeReturn);
    EXPECT_EQ(openedSize, 48u);
    UnlinkSharedMemory(name);
}

TEST(SharedMemoryTest, UnlinkOfAMissingObjectIsNoError) {
    EXPECT_NO_THROW(UnlinkSharedMemory(IpcObjectName(UniqueIpcName("missing"))));
}

}  // namespace
}  // namespace kairon
