/*
 * Plays a sound file through an external player, paplay if one is found, else aplay, with at most
 * one player process at a time. The host's hooks for finding a program and starting a child can be
 * replaced; missing hooks fall back to QStandardPaths and a QProcess-backed child. A player that
 * cannot start or exits with a nonzero code is reported to the user as an error message.
 */
#include "ui/dialogs/SoundTest.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "base/UserMessages.h"
#include "tracking/ProductInfo.h"

namespace kairon {
namespace {

// Owns one player process with its output discarded. It reports a failed start as code -1 and a
// normal exit with a nonzero code as that code; a crash is not reported.
class TProcessChild final : public ISoundChild {
public:
    TProcessChild(const QString& program, const QStringList& arguments,
                  std::function<void(int code)> failed) {
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(&process_, &QProcess::finished,
                         [failed](int code, QProcess::ExitStatus status) {
                             if (status == QProcess::NormalExit && code != 0) failed(code);
                         });
        QObject::connect(&process_, &QProcess::errorOccurred,
                         [failed](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart) failed(-1);
                         });
        process_.start(program, arguments);
    }
    ~TProcessChild() override { Kill(); }

    void Kill() override {
        // The signals are disconnected first, so a process killed on purpose is not reported as a
        // failure.
        process_.disconnect();
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        // The kill is waited on for at most one second.
        process_.waitForFinished(1000);
    }

private:
    QProcess process_;
};

void TellFailure(const QString& text) {
    UserMessages().Show(MessageKind::Error, QString::fromLatin1(kProductName), text);
}

// Fills only the hooks left empty, so a test can replace one and keep the default for the other.
TSoundTestHost WithDefaults(TSoundTestHost host) {
    if (!host.FindExecutable)
        host.FindExecutable = [](const QString& program) {
            return QStandardPaths::findExecutable(program);
        };
    if (!host.Start)
        host.Start = [](const QString& program, const QStringList& arguments,
                        std::function<void(int code)> failed) {
            return std::make_unique<TProcessChild>(program, arguments, std::move(failed));
        };
    return host;
}

}  // namespace

TSoundTest::TSoundTest(QString programFolder, QString shippedSounds, TSoundTestHost host)
    : programFolder_(std::move(programFolder)),
      shippedSounds_(std::move(shippedSounds)),
      host_(WithDefaults(std::move(host))) {}

TSoundTest::~TSoundTest() { Stop(); }

void TSoundTest::Stop() {
    if (!child_) return;
    child_->Kill();
    child_.reset();
}

// Absolute names are used as given. A relative name is looked up in the program folder, then among
// the shipped sounds; if it is found in neither, the program-folder path is returned, so the
// failure message names that path.
QString TSoundTest::ResolvedPath(const QString& fileName) const {
    if (QDir::isAbsolutePath(fileName)) return fileName;
    const QString inProgram = QDir(programFolder_).absoluteFilePath(fileName);
    if (QFileInfo::exists(inProgram)) return inProgram;
    const QString shipped = QDir(shippedSounds_).absoluteFilePath(fileName);
    return QFileInfo::exists(shipped) ? shipped : inProgram;
}

void TSoundTest::Play(const QString& fileName) {
    // A running sound is always stopped first, and an empty name only stops it.
    Stop();
    if (fileName.isEmpty()) return;
    const QString path = ResolvedPath(fileName);
    QString player = host_.FindExecutable(QStringLiteral("paplay"));
    // "--" ends option parsing, so a path starting with '-' is not taken as an option; for aplay,
    // -q is put before it, giving "-q -- path".
    QStringList arguments{QStringLiteral("--"), path};
    if (player.isEmpty()) {
        player = host_.FindExecutable(QStringLiteral("aplay"));
        arguments.prepend(QStringLiteral("-q"));
    }
    if (player.isEmpty()) {
        TellFailure(QStringLiteral("Unable to play \"%1\": no sound player is installed "
                                   "(neither paplay nor aplay was found).")
                        .arg(path));
        return;
    }
    // player and path are captured by value because the callback can run after Play has returned.
    child_ = host_.Start(player, arguments, [player, path](int code) {
        TellFailure(code < 0 ? QStringLiteral("Unable to play \"%1\": the sound player \"%2\" "
                                              "could not be started.")
                                   .arg(path, player)
                             : QStringLiteral("Unable to play \"%1\": the sound player \"%2\" "
                                              "failed (exit code %3).")
                                   .arg(path, player, QString::number(code)));
    });
}

}  // namespace kairon
