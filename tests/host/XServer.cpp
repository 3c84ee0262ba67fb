#include "XServer.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

XServer::XServer()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        close(pipeEnds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        const std::string displayFd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "1280x800x24",
            "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    // Xvfb writes the display number it chose once it accepts connections.
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (number.empty())
        return;
    m_displayName = ":" + number;
    m_display = XOpenDisplay(m_displayName.c_str());
}

XServer::~XServer()
{
    if (m_display)
        XCloseDisplay(m_display);
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}
