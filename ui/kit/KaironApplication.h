#pragma once
// The application object: hands every exception that reaches the event loop
// to the application's error handler instead of letting it end the program,
// keeps every widget's tooltips up for 100 seconds, and sets the closing flag
// whenever the application is asked to quit (by the program or by the
// session manager at the end of the user's session).
#include <QApplication>

namespace kairon {

// How long a tooltip stays up.
inline constexpr int kHintHidePauseMs = 100000;

class KaironApplication : public QApplication {
    Q_OBJECT
public:
    KaironApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
};

}  // namespace kairon
