#pragma once
// Runs the host program as a child process in a private temporary home: HOME is a fresh folder
// (so the settings land in its .config/tessera/ and the logs in its .local/state/tessera/), the
// XDG folder variables are unset, and the runtime folder (the single-instance lock) is private.
// Standard output and standard error are kept in files.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/app/host_args.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::testing {

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class HostProcess {
  public:
    HostProcess() {
        std::filesystem::create_directories(HomeFolder());
        std::filesystem::create_directories(runtime());
        ::chmod(runtime().c_str(), 0700);
    }
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;
    ~HostProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The private home and the files the program keeps in it by default.
    std::string HomeFolder() const { return home_ / "home"; }
    std::string SettingsFolder() const { return HomeFolder() + "/.config/tessera"; }
    std::string SettingsFile() const { return SettingsFolder() + "/settings.cfg"; }
    std::string StateFolder() const { return HomeFolder() + "/.local/state/tessera"; }
    std::string UserDataFolder() const { return HomeFolder() + "/.local/share/tessera"; }
    std::string runtime() const { return home_ / "runtime"; }

    // Sets (or with nullopt removes) an environment variable of the child, after the defaults.
    void SetEnv(const std::string& name, std::optional<std::string> value) {
        env_.emplace_back(name, std::move(value));
    }
    // The child drops to this user and group before it starts the program (root only); the private
    // home becomes theirs.
    void RunAs(const uid_t uid, const gid_t gid) { runAs_ = std::make_pair(uid, gid); }
    // The child waits until the pipe's read end gives a byte or its end before it starts the
    // program, so that several programs can be let go at one instant by closing the write end.
    void SetStartGate(const int (&pipe)[2]) {
        gate_ = pipe[0];
        gateWriter_ = pipe[1];
    }

    // Starts `program` with the arguments; false when the process could not be made.
    bool Start(const std::string& program, const std::vector<std::string>& args) {
        stderrPath_ = home_ / "stderr.txt";
        stdoutPath_ = home_ / "stdout.txt";
        std::vector<std::string> argvText = {program};
        argvText.insert(argvText.end(), args.begin(), args.end());
        if (runAs_) {
            std::error_code ignored;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(home_.path(), ignored)) {
                [[maybe_unused]] const int changed =
                    lchown(entry.path().c_str(), runAs_->first, runAs_->second);
            }
            [[maybe_unused]] const int changed = chown(home_.path().c_str(), runAs_->first, runAs_->second);
        }
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            setenv("HOME", HomeFolder().c_str(), 1);
            unsetenv("XDG_CONFIG_HOME");
            unsetenv("XDG_STATE_HOME");
            unsetenv("XDG_DATA_HOME");
            setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
            for (const auto& [name, value] : env_) {
                if (value) {
                    setenv(name.c_str(), value->c_str(), 1);
                } else {
                    unsetenv(name.c_str());
                }
            }
            const int err = open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int out = open(stdoutPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            dup2(out, 1);
            if (runAs_ &&
                (setgroups(0, nullptr) != 0 || setgid(runAs_->second) != 0 || setuid(runAs_->first) != 0)) {
                _exit(126);
            }
            if (gate_ >= 0) {
                close(gateWriter_);
                char byte = 0;
                [[maybe_unused]] const ssize_t got = read(gate_, &byte, 1);
                close(gate_);
            }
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
            if (pid_ <= 0) return exitStatus_.value_or(-1);
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return *exitStatus_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    // The exit status once the process has ended (-1 when a signal ended it); nothing while it runs.
    std::optional<int> Poll() {
        if (pid_ <= 0) return exitStatus_;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
        pid_ = -1;
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitStatus_;
    }

    // Starts the program and waits for its exit status.
    int Run(const std::string& program, const std::vector<std::string>& args,
            const std::chrono::seconds timeout = std::chrono::seconds(60)) {
        return Start(program, args) ? Wait(timeout) : -1;
    }

    // Waits until the standard error holds the text; false after the timeout or when the process
    // ended without it.
    bool WaitForOutput(const std::string& text,
                       const std::chrono::seconds timeout = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (Stderr().find(text) != std::string::npos) return true;
            if (Poll()) return Stderr().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void Signal(const int signal) const {
        if (pid_ > 0) kill(pid_, signal);
    }

    std::string Stderr() const { return ReadWholeFile(stderrPath_); }
    std::string Stdout() const { return ReadWholeFile(stdoutPath_); }

    const platform::support::TestTempDir& home() const { return home_; }

  private:
    platform::support::TestTempDir home_;
    std::string stderrPath_;
    std::string stdoutPath_;
    std::vector<std::pair<std::string, std::optional<std::string>>> env_;
    std::optional<std::pair<uid_t, gid_t>> runAs_;
    int gate_ = -1;
    int gateWriter_ = -1;
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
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

// The demo data folder of the source tree the tests run from.
inline std::string DemoDataFolder() {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/data";
}

}  // namespace tessera::testing
