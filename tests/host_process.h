#pragma once
// Runs the host program as a child process with private settings and runtime folders, its
// standard error kept in a file.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/support/test_temp_dir.h"

namespace tessera::testing {

class HostProcess {
  public:
    HostProcess() = default;
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;
    ~HostProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Starts `program` with the arguments; false when the process could not be made.
    bool Start(const std::string& program, const std::vector<std::string>& args) {
        const std::string config = home_ / "config";
        const std::string runtime = home_ / "runtime";
        mkdir(config.c_str(), 0700);
        mkdir(runtime.c_str(), 0700);
        stderrPath_ = home_ / "stderr.txt";
        std::vector<std::string> argvText = {program};
        argvText.insert(argvText.end(), args.begin(), args.end());
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            const int err = open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int out = open("/dev/null", O_WRONLY);
            dup2(err, 2);
            dup2(out, 1);
            std::vector<char*> argv;
            for (std::string& text : argvText) argv.push_back(text.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        return true;
    }

    // Waits for the exit; the exit status, or -1 when the process was killed by a signal or did not
    // end within the timeout (it is then killed).
    int Wait(const std::chrono::seconds timeout = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    // Waits until the standard error holds the text; false after the timeout or when the process
    // ended without it.
    bool WaitForOutput(const std::string& text,
                       const std::chrono::seconds timeout = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (Stderr().find(text) != std::string::npos) return true;
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return Stderr().find(text) != std::string::npos;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void Signal(const int signal) const {
        if (pid_ > 0) kill(pid_, signal);
    }

    std::string Stderr() const {
        std::ifstream in(stderrPath_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const platform::support::TestTempDir& home() const { return home_; }

  private:
    platform::support::TestTempDir home_;
    std::string stderrPath_;
    pid_t pid_ = -1;
};

// The "step: <name>" lines of a debug log, in order.
inline std::vector<std::string> LoggedSteps(const std::string& log) {
    std::vector<std::string> steps;
    std::istringstream lines(log);
    const std::string marker = "step: ";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(marker);
        if (at != std::string::npos) steps.push_back(line.substr(at + marker.size()));
    }
    return steps;
}

}  // namespace tessera::testing
