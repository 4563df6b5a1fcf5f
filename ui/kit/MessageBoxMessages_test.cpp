/*
 * Checks that Show, called from a worker thread, returns without waiting, and that the box later
 * appears on the interface thread with the given text.
 */
#include "ui/kit/MessageBoxMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

namespace kairon {
namespace {

TEST(MessageBoxMessages, AMessageFromAWorkerThreadIsShownByTheInterfaceThread) {
    int argc = 1;
    char name[] = "kairon_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    MessageBoxMessages messages;

    std::thread worker(
        [&] { messages.Show(MessageKind::Warning, "Activity log", "converted from a worker"); });
    // join returns at once, because Show only queues the box.
    worker.join();  // the worker does not wait for the box

    QString shownText;
    QThread* shownBy = nullptr;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The queued box runs its own modal loop, and this timer still fires inside it, finding
        // the box as the active modal widget.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownText = box->text();
            shownBy = box->thread();
            box->close();
            app.quit();
        }
    });
    poll.start(10);
    // Ends the loop after 10 seconds if no box appears, so the expectations fail instead of
    // hanging.
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);
    app.exec();

    EXPECT_EQ(shownText, "converted from a worker");
    EXPECT_EQ(shownBy, app.thread());
}

}  // namespace
}  // namespace kairon
