#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;

namespace canvasfall {

// Turns SIGTERM and SIGINT into a Qt signal on the event loop, where the program can stop its
// music and leave its event loop normally. A screensaver host ends its program with SIGTERM;
// dying of the signal itself would cut the sound mid-note and report a failure.
//
// The signal handler only writes a byte into a socket pair, the one thing it may safely do;
// the event loop reads it. One object at a time; the default actions return when it is gone.
class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

    bool isInstalled() const { return m_notifier != nullptr; }

    // Ends the process by the signal's default action, as if it had never been caught: called
    // after a clean shutdown, so that the parent sees the death by the signal it sent. Call it
    // once no object of this class is left.
    [[noreturn]] static void endProcessBy(int signalNumber);

signals:
    void received(int signalNumber);

private:
    void readPending();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace canvasfall
