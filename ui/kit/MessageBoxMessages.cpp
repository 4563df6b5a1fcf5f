#include "ui/kit/MessageBoxMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace kairon {

namespace {

void ShowBox(MessageKind kind, const QString& caption, const QString& text) {
    switch (kind) {
        case MessageKind::Information: QMessageBox::information(nullptr, caption, text); break;
        case MessageKind::Warning: QMessageBox::warning(nullptr, caption, text); break;
        case MessageKind::Error: QMessageBox::critical(nullptr, caption, text); break;
    }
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
