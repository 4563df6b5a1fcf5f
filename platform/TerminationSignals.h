#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the thread that owns
// this object, so the program can end in order from its event loop.
#include <QObject>

class QSocketNotifier;

namespace kairon {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers. Only one instance may exist at a time.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPipe();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kairon
