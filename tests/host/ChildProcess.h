#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// The program under test, started with its own arguments and environment additions, its output
// collected in a file. A process still running at the end of a test is killed.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
        const std::map<std::string, std::string>& environment, const std::string& outputFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool running();
    void signal(int signalNumber) const;

    // The wait status once the process has ended, std::nullopt when it is still running after
    // the limit.
    std::optional<int> waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20));

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};
