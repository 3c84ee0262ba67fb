/*
 * Forks the program under test with extra environment variables and its output redirected to a
 * file, then tracks it by pid. running() polls waitpid without blocking and keeps the first wait
 * status it gets. waitForExit returns that status, and once it is set the destructor leaves the
 * already reaped process alone.
 */
#include "ChildProcess.h"

#include "XServer.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
    const std::map<std::string, std::string>& environment, const std::string& outputFile)
{
    m_pid = fork();
    // The parent returns at once; only the child runs the rest, setting the environment in its own
    // copy before execv.
    if (m_pid != 0)
        return;
    for (const auto& [name, value] : environment)
        setenv(name.c_str(), value.c_str(), 1);
    const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    std::vector<char*> argv { const_cast<char*>(program.c_str()) };
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

ChildProcess::~ChildProcess()
{
    if (running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool ChildProcess::running()
{
    if (m_status || m_pid <= 0)
        return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        m_status = status;
    return !m_status;
}

void ChildProcess::signal(int signalNumber) const
{
    kill(m_pid, signalNumber);
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds limit)
{
    waitFor([this] { return !running(); }, limit);
    return m_status;
}
