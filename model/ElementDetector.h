#pragma once
// Tells which library element the foreground application is, from the
// classes and captions of its top-level windows.
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "model/Element.h"
#include "base/RegExpr.h"
#include "platform/WindowSystem.h"

namespace kairon {

class TElementLibrary;

class TElementDetector {
public:
    // OwnProcessId: windows of this process, and of every other process of
    // user OwnUserId running the same program (a second start's message,
    // say), are never detected. Another user's run of the program, in front
    // on a shared display, is an application like any other.
    TElementDetector(const TElementLibrary& library, uint32_t ownProcessId, uint32_t ownUserId);
    ~TElementDetector();
    TElementDetector(const TElementDetector&) = delete;
    TElementDetector& operator=(const TElementDetector&) = delete;

    // The element of the foreground application: over every top-level
    // window of the foreground process, the matching element with the lowest
    // library index. The first window wins a tie, in this order: the mapped
    // windows the foreground window is transient for (the outermost first),
    // the foreground window, the other mapped windows from the top, the
    // unmapped windows. SubText is group 1 of the
    // caption pattern for IDs below 1000; ExeName the executable's whole
    // file name in lower case for the unknown application (ID 10000), or
    // for an interpreter's program its window class (UnknownApplicationName);
    // Pid the foreground process.
    //
    // nullptr with the outputs untouched when there is no foreground window
    // or it belongs to our own program. nullptr with SubText cleared and Pid
    // set when nothing matched; ExeName then keeps the previous pass's value.
    // A library caption pattern that does not compile raises ERegExpr.
    const TElement* Detect(IWindowSystem& windows, QString& SubText, QString& ExeName,
                           uint32_t& Pid);

private:
    // Whether element Index matches a window; sets SubText to the first
    // group of a caption regular expression.
    bool Matches(int index, const QString& windowClass, const QString& caption, QString& subText);
    TRegExpr& PatternOf(int index);
    bool IsOwnProgram(uint32_t processId);

    const TElementLibrary& library_;
    const uint32_t ownProcessId_;
    const QString ownProgramName_;  // our executable's file name, lower case
    const uint32_t ownUserId_;
    uint32_t checkedProcessId_ = 0;  // the last process IsOwnProgram looked up
    bool checkedIsOwn_ = false;
    std::mutex mutex_;  // one pass at a time
    // Compiled caption patterns by library index, made on first use.
    std::vector<std::unique_ptr<TRegExpr>> patterns_;
    QString exeName_;
};

}  // namespace kairon
