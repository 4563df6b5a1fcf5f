#pragma once
// Where the log cursor and the export find the log of the project that is
// open at the time of a call. The project loader implements it; tests hand
// in a log of their own.
namespace kairon {

class TLog;

class ILogSource {
public:
    virtual ~ILogSource() = default;
    // The open project's log (its project is TLog::Project), or nullptr
    // when no project is open.
    virtual TLog* CurrentLog() const = 0;
};

}  // namespace kairon
