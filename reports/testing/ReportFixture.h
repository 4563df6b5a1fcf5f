#pragma once
// A small project and log for tests of the report engine, and a reporter
// over them that runs template text into a temporary folder.
//
//   root
//   +- Clients (folder)
//   |  +- Website (project, TestGuid(1))
//   |     +- Writer (application, TestGuid(2))
//   +- Beta (project, TestGuid(3))
//   |  +- Mail (application, TestGuid(5))
//   +- loose (application below the root, no project, TestGuid(4))
// TestGuid(9) belongs to no entry. The log's records are on 2024-01-01.
// To-do tasks (AddStandardTasks): Website's public "Home page", done with
// success from 12:00 to 12:30, and its open "Contact form"; Beta's
// "Answer mail", running since 10:30.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "model/Log.h"
#include "model/Tasks.h"
#include "model/testing/LogFixtures.h"
#include "model/testing/TreeTestLibrary.h"
#include "reports/Reporter.h"

namespace kairon {

inline constexpr TDateTime kFixtureDay = 45292.0;  // 2024-01-01

inline TDateTime FixtureTime(int hour, int minute, int second = 0) {
    return kFixtureDay + (hour * 3600 + minute * 60 + second) / 86400.0;
}

class ReportFixture {
public:
    ReportFixture() {
        clients = tree.Add(kFolderElementID, tree.root, QStringLiteral("Clients"));
        website = Entry(kProjectElementID, clients, "Website", 1);
        writer = Entry(kTestSimpleAppID, website, "Writer", 2);
        beta = Entry(kProjectElementID, tree.root, "Beta", 3);
        mail = Entry(kTestSimpleAppID, beta, "Mail", 5);
        loose = Entry(kTestSimpleAppID, tree.root, "loose", 4);
        AddStandardTasks();
    }

    // The standard log: writer 09:10 for 5400 s, mail 10:40 for 600 s,
    // loose 11:00, a deleted entry 11:30, writer 12:00 for 1200 s.
    void WriteStandardLog() {
        TestBytes bytes;
        bytes.Header()
            .Record(FixtureTime(9, 10), 2, 5400, 7)
            .Record(FixtureTime(10, 40), 5, 600)
            .Record(FixtureTime(11, 0), 4, 300)
            .Record(FixtureTime(11, 30), 9, 100)
            .Record(FixtureTime(12, 0), 2, 1200);
        OpenLog(bytes);
    }

    void OpenLog(const TestBytes& bytes) {
        reporter.reset();
        log.reset();
        WriteFileBytes(dir.filePath("test.log"), bytes.data());
        log = std::make_unique<TLog>(dir.filePath("test.log"), tree.project);
        reporter = std::make_unique<TReporter>(tree.project, *log);
        reporter->TemplateFile = dir.filePath("test.tpl");
        reporter->ResultFile = dir.filePath("$result.html");
    }

    // Runs Text as the template and returns the page.
    QByteArray Run(const QByteArray& text) {
        WriteFileBytes(reporter->TemplateFile, text);
        reporter->MakeReport();
        return ReadFileBytes(reporter->ResultFile);
    }

    TPrjElement* Entry(int32_t elementID, TPrjElement* parent, const char* caption, uint8_t k) {
        TPrjElement* node = tree.Add(elementID, parent, QString::fromUtf8(caption));
        node->GUID = TestGuid(k);
        return node;
    }

    TCommentElement* Task(TPrjElement* project, const char* action, int32_t priority, TDateTime started,
                          TDateTime finished = 0) {
        TCommentElement* task = project->Tasks.Add();
        task->ActionItem = QString::fromUtf8(action);
        task->Priority = priority;
        task->Started = started;
        task->Finished = finished;
        return task;
    }

    void AddStandardTasks() {
        Task(website, "Home page", 2, FixtureTime(12, 0), FixtureTime(12, 30))->TaskType = kTaskTypePublic;
        Task(website, "Contact form", 4, 0);
        Task(beta, "Answer mail", 1, FixtureTime(10, 30));
    }

    QTemporaryDir dir;
    TestTree tree;
    TPrjElement* clients;
    TPrjElement* website;
    TPrjElement* writer;
    TPrjElement* beta;
    TPrjElement* mail;
    TPrjElement* loose;
    std::unique_ptr<TLog> log;
    std::unique_ptr<TReporter> reporter;
};

}  // namespace kairon
