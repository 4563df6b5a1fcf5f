#pragma once
// The one application object of a widget test program, made on first use.
#include <QApplication>

namespace kairon {

inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "kairon_ui_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);  // never destroyed
    return *app;
}

}  // namespace kairon
