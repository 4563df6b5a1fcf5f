// tmprloader: starts the program that lies beside it, by its absolute path
// and without a shell, and does not wait for it. The start-at-logon entry
// points here. A second instance of the program refuses itself.
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <unistd.h>


extern char** environ;

namespace {

const char* const kFailureText = "Unable to load Tempiro Desk Chronicle (kairon).";
const char* const kCaption = "Tempiro Desk Chronicle";

QString OwnFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    path[length] = '\0';
    return QFileInfo(QString::fromLocal8Bit(path)).absolutePath();
}

// Starts Program with no arguments; 0 or the error number.
int StartDetached(const QByteArray& program) {
    char* const argv[] = {const_cast<char*>(program.constData()), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, program.constData(), nullptr, nullptr, argv, environ);
}

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    const QString folder = OwnFolder();
    const QByteArray program = (folder + "/kairon").toLocal8Bit();
    const int error = folder.isEmpty() ? ENOENT : StartDetached(program);
    if (error == 0) return 0;
    std::fprintf(stderr, "%s\n%s: %s\n", kFailureText, program.constData(), std::strerror(error));
    if (HasDisplay()) {
        QApplication app(argc, argv);
        QMessageBox::critical(nullptr, kCaption, kFailureText);
    }
    return 1;
}
