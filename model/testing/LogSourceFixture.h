#pragma once
// An open log over the LogTestTree project, written byte by byte into a
// temporary folder and handed out as the open project's log.
#include <QTemporaryDir>

#include <memory>

#include "model/Log.h"
#include "model/LogSource.h"
#include "model/testing/LogFixtures.h"

namespace kairon {

class TestLogSource : public ILogSource {
public:
    TLog* CurrentLog() const override { return open_ ? log_.get() : nullptr; }

    // Replaces the log file with Bytes and opens it.
    void OpenWith(const QByteArray& bytes) {
        log_.reset();
        WriteFileBytes(LogPath(), bytes);
        log_ = std::make_unique<TLog>(LogPath(), tree.project);
        open_ = true;
    }
    // As if the project were closed: the cursor finds no log.
    void Close() { open_ = false; }
    QString LogPath() const { return dir_.filePath("work.log"); }
    TLog& Log() { return *log_; }

    LogTestTree tree;

private:
    QTemporaryDir dir_;
    std::unique_ptr<TLog> log_;
    bool open_ = false;
};

// Records of TestGuid(K) one day apart from Day0, all of K's entry.
inline QByteArray DailyRecords(int count, double day0, uint8_t k) {
    TestBytes bytes;
    bytes.Header();
    for (int i = 0; i < count; ++i) bytes.Record(day0 + i, k, 60 + i);
    return bytes.data();
}

}  // namespace kairon
