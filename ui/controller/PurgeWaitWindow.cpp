/*
 * Builds and shows the fixed-size, always-on-top wait window for the log purge. A single
 * file-scope owner keeps at most one window shown and frees it when asked.
 */
#include "ui/controller/PurgeWaitWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <memory>

namespace kairon {

namespace {

// Owns the shown window. Assigning a new one destroys the previous one, and reset frees it.
std::unique_ptr<TfPurgeWait> gShown;

}  // namespace

TfPurgeWait::TfPurgeWait()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint) {
    setObjectName("fPurgeWait");
    setWindowTitle(QStringLiteral("TMPR: Please wait..."));
    setFixedSize(250, 30);
    Text = new QLabel(QStringLiteral("Removing old records..."), this);
    Text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The label spans the window width less a 5-pixel margin on each side.
    Text->setGeometry(5, 10, width() - 10, Text->sizeHint().height());
    // Centres the window on the primary screen. If there is no screen, it stays where Qt put it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void ShowPurgeWaitWindow(bool shown) {
    if (!shown) {
        gShown.reset();
        return;
    }
    gShown = std::make_unique<TfPurgeWait>();
    gShown->show();
    gShown->repaint();
}

}  // namespace kairon
