#include "ui/kit/MessageBoxMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "ui/kit/TextFit.h"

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

void ShowBox(MessageKind kind, const QString& caption, const QString& text) {
    // Messages name files and projects, whose names may be longer than the
    // box is wide.
    QMessageBox box(IconOf(kind), caption, WithLineBreakChances(text), QMessageBox::Ok);
    box.exec();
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
