#pragma once
// The application object: hands every exception that reaches the event loop
// to the application's error handler instead of letting it end the program,
// and keeps tooltips up for 100 seconds.
#include <QApplication>

namespace kairon {

class KaironApplication : public QApplication {
    Q_OBJECT
public:
    KaironApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kairon
