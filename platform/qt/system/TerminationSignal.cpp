/*
 * Installs one process-wide handler for SIGTERM and SIGINT that writes the signal number as a byte
 * into a nonblocking socket pair. A QSocketNotifier on the other end calls readPending(), which
 * emits received() per byte. The ends are global, so only the first object sets them up.
 */
#include "TerminationSignal.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace canvasfall {

namespace {

constexpr std::array<int, 2> HandledSignals { SIGTERM, SIGINT };

// The handler's end [0] and the event loop's end [1]; -1 while no object is installed.
int socketEnds[2] = { -1, -1 };

extern "C" void writeSignalNumber(int signalNumber)
{
    // write may change errno, and the interrupted code must see its own value.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(socketEnds[0], &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART keeps system calls interrupted by these signals from failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : HandledSignals)
        sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent)
{
    if (socketEnds[0] != -1)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, socketEnds) != 0) {
        socketEnds[0] = socketEnds[1] = -1;
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(socketEnds[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignal::readPending);
    setHandler(writeSignalNumber);
}

TerminationSignal::~TerminationSignal()
{
    if (!m_notifier)
        return;
    // Default actions come back before the sockets close, so no handler writes to a closed
    // descriptor.
    setHandler(SIG_DFL);
    m_notifier.reset();
    ::close(socketEnds[0]);
    ::close(socketEnds[1]);
    socketEnds[0] = socketEnds[1] = -1;
}

void TerminationSignal::endProcessBy(int signalNumber)
{
    std::signal(signalNumber, SIG_DFL);
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signalNumber);
    sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
    std::raise(signalNumber);
    // Only reached if the signal's default action does not end a process.
    std::_Exit(128 + signalNumber);
}

void TerminationSignal::readPending()
{
    unsigned char byte = 0;
    // Reads until the nonblocking end is empty, so several signals arriving together each emit
    // once.
    while (::read(socketEnds[1], &byte, 1) == 1)
        emit received(byte);
}

} // namespace canvasfall
