#include "ui/dialogs/SoundTest.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kairon {
namespace {

class TProcessChild final : public ISoundChild {
public:
    TProcessChild(const QString& program, const QStringList& arguments) {
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(program, arguments);
    }
    ~TProcessChild() override { Kill(); }

    void Kill() override {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(1000);
    }

private:
    QProcess process_;
};

TSoundTestHost WithDefaults(TSoundTestHost host) {
    if (!host.FindExecutable)
        host.FindExecutable = [](const QString& program) {
            return QStandardPaths::findExecutable(program);
        };
    if (!host.Start)
        host.Start = [](const QString& program, const QStringList& arguments) {
            return std::make_unique<TProcessChild>(program, arguments);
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

QString TSoundTest::ResolvedPath(const QString& fileName) const {
    if (QDir::isAbsolutePath(fileName)) return fileName;
    const QString inProgram = QDir(programFolder_).absoluteFilePath(fileName);
    if (QFileInfo::exists(inProgram)) return inProgram;
    const QString shipped = QDir(shippedSounds_).absoluteFilePath(fileName);
    return QFileInfo::exists(shipped) ? shipped : inProgram;
}

void TSoundTest::Play(const QString& fileName) {
    Stop();
    if (fileName.isEmpty()) return;
    const QString path = ResolvedPath(fileName);
    if (const QString paplay = host_.FindExecutable(QStringLiteral("paplay")); !paplay.isEmpty()) {
        child_ = host_.Start(paplay, {QStringLiteral("--"), path});
    } else if (const QString aplay = host_.FindExecutable(QStringLiteral("aplay"));
               !aplay.isEmpty()) {
        child_ = host_.Start(aplay, {QStringLiteral("-q"), QStringLiteral("--"), path});
    }
}

}  // namespace kairon
