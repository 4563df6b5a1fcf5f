#pragma once
// A generated log for the report benchmarks: 300 entries in 20 projects and
// Records records, one every Spacing seconds from 2024-01-01, spread over
// the applications; every fourth lasts 0 seconds, the others 200. The file
// is written byte by byte, so building it costs no report or log code.
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "base/PosixFile.h"
#include "model/ElementLibrary.h"
#include "model/Log.h"
#include "model/Project.h"
#include "model/testing/TreeTestLibrary.h"

namespace kairon {

class BenchReportLog {
public:
    BenchReportLog(int records, int spacing, const QString& logFile) {
        constexpr int kEntries = 300;
        constexpr double kFirstStart = 45292.0;  // 2024-01-01
        TPrjElement* root = project.AddElement(library->FindByID(kRootElementID), nullptr);
        TPrjElement* parent = root;
        std::vector<TPrjElement*> apps;
        for (int i = 0; i < kEntries; ++i) {
            const bool isProject = i % 15 == 0;
            TPrjElement* node = project.AddElement(
                library->FindByID(isProject ? kProjectElementID : kTestSimpleAppID),
                isProject ? root : parent);
            node->Caption = QStringLiteral("Entry %1").arg(i);
            if (isProject) parent = node;
            else apps.push_back(node);
        }
        std::vector<char> bytes(kLogHeaderSize + size_t{kLogRecordSize} * records);
        bytes[0] = static_cast<char>(0xAB);
        bytes[1] = bytes[2] = bytes[3] = static_cast<char>(0xAA);
        TLogRec rec(&project);
        for (int i = 0; i < records; ++i) {
            rec.StartTime = kFirstStart + double(i) * spacing / 86400.0;
            rec.GUID =
                apps[static_cast<size_t>(int64_t{i} * 7919 % static_cast<int64_t>(apps.size()))]
                    ->GUID;
            rec.Duration = i % 4 == 0 ? 0 : 200;
            rec.SaveToBytes(bytes.data() + kLogHeaderSize + size_t{kLogRecordSize} * i);
        }
        const QString logName = dir.filePath(logFile);
        TPosixFile(logName, TPosixFile::Mode::Replace)
            .WriteAt(0, bytes.data(), static_cast<int64_t>(bytes.size()));
        log = std::make_unique<TLog>(logName, project);
    }

    QTemporaryDir dir;
    std::unique_ptr<TElementLibrary> library = MakeTreeTestLibrary();
    TProject project{*library};
    std::unique_ptr<TLog> log;
};

}  // namespace kairon
