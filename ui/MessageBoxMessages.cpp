/*
 * Maps each message kind to the matching modal Qt box with no parent window; Show returns only
 * after the user closes the box.
 */
#include "ui/MessageBoxMessages.h"

#include <QMessageBox>

namespace kairon {

void MessageBoxMessages::Show(MessageKind kind, const QString& caption, const QString& text) {
    // A kind outside these three cases shows nothing.
    switch (kind) {
        case MessageKind::Information: QMessageBox::information(nullptr, caption, text); break;
        case MessageKind::Warning: QMessageBox::warning(nullptr, caption, text); break;
        case MessageKind::Error: QMessageBox::critical(nullptr, caption, text); break;
    }
}

}  // namespace kairon
