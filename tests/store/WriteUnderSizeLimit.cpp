/*
 * Forks a child that sets RLIMIT_FSIZE, ignores SIGXFSZ, runs write and sends its reason back
 * through a pipe. The parent reads that reason and takes success from the child's exit status, so
 * the limit never touches the test process.
 */
#include "WriteUnderSizeLimit.h"

#include <QByteArray>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

LimitedWriteOutcome writeUnderSizeLimit(
    long limitBytes, const std::function<canvasfall::WriteResult()>& write)
{
    int channel[2];
    if (pipe(channel) != 0)
        return { false, QStringLiteral("<no pipe>") };
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { rlim_t(limitBytes), rlim_t(limitBytes) };
        setrlimit(RLIMIT_FSIZE, &limit);
        const canvasfall::WriteResult result = write();
        const std::string& reason = result.reason();
        [[maybe_unused]] const ssize_t sent = ::write(channel[1], reason.data(), reason.size());
        _exit(result.succeeded() ? 0 : 1);
    }
    close(channel[1]);
    QByteArray reason;
    char buffer[512];
    ssize_t got = 0;
    // Reads until end of file, which comes only when the child exits, because the parent closed
    // its own write end first.
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
        reason.append(buffer, got);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal sends no usable outcome, so the result is a failure with a fixed
    // reason.
    if (!WIFEXITED(status))
        return { false, QStringLiteral("<the child process did not end normally>") };
    return { WEXITSTATUS(status) == 0, QString::fromUtf8(reason) };
}
