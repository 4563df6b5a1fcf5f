#pragma once
// The configuration dialog's sound test: plays a wave file in a child
// player (paplay, else aplay) without waiting for it. The file name goes to
// the player as one argument after "--", never through a shell, so blanks,
// quotes, "$(...)" or a leading "-" stay part of the name. No player, or one
// that fails (no sound device, a file it cannot play), is told in an error
// box naming the player or its absence.
//
// Interface thread only.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace kairon {

// A started player; Kill ends it when it still runs.
class ISoundChild {
public:
    virtual ~ISoundChild() = default;
    virtual void Kill() = 0;
};

struct TSoundTestHost {
    // A program's full path found in PATH, or "" (QStandardPaths by default).
    std::function<QString(const QString& program)> FindExecutable;
    // Starts Program with Arguments, its output discarded (QProcess by
    // default). Failed(code) runs later on this thread when the program
    // cannot start (code -1) or ends with a code other than 0; never after
    // the child was killed or destroyed.
    std::function<std::unique_ptr<ISoundChild>(const QString& program, const QStringList& arguments,
                                               std::function<void(int code)> failed)>
        Start;
};

class TSoundTest {
public:
    // ProgramFolder and ShippedSounds end in "/". A relative file name is
    // looked for in ProgramFolder, else in ShippedSounds.
    TSoundTest(QString programFolder, QString shippedSounds, TSoundTestHost host = {});
    ~TSoundTest();
    TSoundTest(const TSoundTest&) = delete;
    TSoundTest& operator=(const TSoundTest&) = delete;

    // Stops the sound this object started, then plays FileName.
    void Play(const QString& fileName);
    void Stop();
    // FileName as the player gets it: absolute.
    QString ResolvedPath(const QString& fileName) const;

private:
    QString programFolder_;
    QString shippedSounds_;
    TSoundTestHost host_;
    std::unique_ptr<ISoundChild> child_;
};

}  // namespace kairon
