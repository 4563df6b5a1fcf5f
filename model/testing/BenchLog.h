/*
 * Builds, in its constructor, the project tree and log file the benchmarks open. The tree comes
 * first so each record can take an entry's GUID. The whole file is then filled in memory as a
 * header plus fixed-size records, written in one call and opened as a TLog. dir, library and
 * project are declared before the constructor body uses them, so they are ready by then.
 */
#pragma once
// The activity log the model's benchmarks work on: 1,000,000 records one
// minute apart, each of 50 seconds (about 32 MB, two years), spread over a
// project tree of 300 entries with a project every 20th.
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/PosixFile.h"
#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "model/testing/TreeTestLibrary.h"

namespace kairon {

constexpr int kBenchRecords = 1'000'000;
constexpr int kBenchEntries = 300;
constexpr double kBenchFirstStart = 44000.0;

class BenchLog {
public:
    BenchLog() {
        TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
        TPrjElement* parent = root;
        for (int i = 0; i < kBenchEntries; ++i) {
            // Entries 0, 20, 40 and so on are projects under the root, 15 in all. Every other
            // entry is an application under the latest project.
            const bool isProject = i % 20 == 0;
            TPrjElement* node = project.AddElement(
                library->FindByID(isProject ? kProjectElementID : kTestSimpleAppID),
                isProject ? root : parent);
            if (isProject) {
                parent = node;
                projects.push_back(node);
            }
            entries.push_back(node);
        }
        std::vector<char> bytes(kLogHeaderSize + size_t{kLogRecordSize} * kBenchRecords);
        bytes[0] = static_cast<char>(0xAB);
        bytes[1] = bytes[2] = bytes[3] = static_cast<char>(0xAA);
        TLogRec rec(&project);
        for (int i = 0; i < kBenchRecords; ++i) {
            // 1440 minutes make a day, so records lie one minute apart and the last starts 999,999
            // / 1440 days after the first, as LastStart computes.
            rec.StartTime = kBenchFirstStart + i / 1440.0;
            // The product is taken in 64 bits because 999,999 × 7919 overflows int32. Since 7919
            // shares no factor with 300, the records spread over every entry; for example, record
            // 1 takes entry 7919 mod 300 = 119.
            rec.GUID = entries[static_cast<size_t>(int64_t{i} * 7919 % kBenchEntries)]->GUID;
            rec.Duration = 50;
            rec.SaveToBytes(bytes.data() + kLogHeaderSize + size_t{kLogRecordSize} * i);
        }
        TPosixFile(LogName(), TPosixFile::Mode::Replace)
            .WriteAt(0, bytes.data(), static_cast<int64_t>(bytes.size()));
        log = std::make_unique<TLog>(LogName(), project);
    }

    QString LogName() const { return dir.filePath(QStringLiteral("bench.log")); }
    TDateTime LastStart() const { return kBenchFirstStart + (kBenchRecords - 1) / 1440.0; }

    QTemporaryDir dir;
    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    TProject project{*library};
    std::vector<TPrjElement*> entries;
    std::vector<TPrjElement*> projects;
    std::unique_ptr<TLog> log;
};

}  // namespace kairon
