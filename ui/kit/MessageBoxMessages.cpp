#include "ui/kit/MessageBoxMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QWindow>

#include "ui/kit/TextFit.h"
#include "ui/kit/WindowPlace.h"

namespace kairon {

namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information: return QMessageBox::Information;
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The window a message comes from: the modal one that runs, else the one
// the user works in.
QWidget* OriginWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void ShowBox(MessageKind kind, const QString& caption, const QString& text) {
    // A box stands above the window it comes from, also above one that
    // stays on top of every other, or its text would be hidden.
    QWidget* origin = OriginWindow();
    // Centred over that window, or on the screen when there is none or it
    // is a tool window, such as the floating indicator, which is active
    // when a message is raised from the tray after a click on it.
    QWidget* parent = origin && origin->windowType() != Qt::Tool ? origin : nullptr;
    // Messages name files and projects, whose names may be longer than the
    // box is wide.
    QPointer<QMessageBox> box =
        new QMessageBox(IconOf(kind), caption, WithLineBreakChances(text), QMessageBox::Ok, parent);
    const QWindow* originWindow = origin ? origin->windowHandle() : nullptr;
    if (originWindow && originWindow->flags().testFlag(Qt::WindowStaysOnTopHint))
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Where Qt put it, also when it grows after it was shown.
    KeepPlaceAtEachMap(*box);
    box->exec();
    delete box;  // unless the window it came from took it along
}

}  // namespace

void MessageBoxMessages::Show(MessageKind kind, const QString& caption, const QString& text) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // Windows belong to the interface thread. Queued, never blocking: the
        // interface thread may be waiting for this one.
        QMetaObject::invokeMethod(app, [kind, caption, text] { ShowBox(kind, caption, text); },
                                  Qt::QueuedConnection);
        return;
    }
    ShowBox(kind, caption, text);
}

}  // namespace kairon
