/*
 * Runs the server as a child process and follows it through its standard error, which arrives on a
 * pipe. Start forks and then reads the pipe until the log names the port; Log and Stop take in
 * further output through the same ReadLog. A positive pid_ stands for a child not yet waited for,
 * and it goes back to -1 once the child is reaped.
 */
#include "server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace tessera::online {

ServerProcess::~ServerProcess() {
    if (pid_ > 0) Stop(SIGKILL);
    if (logPipe_ >= 0) ::close(logPipe_);
}

bool ServerProcess::Start(const std::string& program, const std::string& dataFolder,
                          const std::vector<std::string>& extra) {
    // The last run's pipe and log outlive Stop, so that Log still answers, and are dropped here.
    if (logPipe_ >= 0) ::close(logPipe_);
    logPipe_ = -1;
    log_.clear();
    int pipeEnds[2];
    // Both ends close on exec, but the copy dup2 puts on descriptor 2 does not, so the child keeps
    // just that one.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    std::vector<std::string> arguments = {program,     "-datadir", dataFolder, "-bind",
                                          "127.0.0.1", "-port",    "0"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(pipeEnds[1], 2);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    logPipe_ = pipeEnds[0];
    port_ = 0;
    fingerprint_.clear();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (port_ == 0 && std::chrono::steady_clock::now() < end) {
        ReadLog(100);
        const std::size_t listening = log_.find("listening on 127.0.0.1:");
        // A read can end inside the number, so the newline must be there before it is parsed. The
        // 23 below is the length of the searched text.
        if (listening != std::string::npos && log_.find('\n', listening) != std::string::npos) {
            port_ = static_cast<std::uint16_t>(std::atoi(log_.c_str() + listening + 23));
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
    }
    const std::string marker = "fingerprint (SHA-256) ";
    const std::size_t at = log_.find(marker);
    if (at != std::string::npos) fingerprint_ = log_.substr(at + marker.size(), 64);
    return port_ != 0;
}

void ServerProcess::ReadLog(const int timeoutMs) {
    if (logPipe_ < 0) return;
    pollfd polled{logPipe_, POLLIN, 0};
    if (::poll(&polled, 1, timeoutMs) <= 0) return;
    char buffer[4096];
    const ssize_t n = ::read(logPipe_, buffer, sizeof buffer);
    if (n > 0) log_.append(buffer, static_cast<std::size_t>(n));
}

const std::string& ServerProcess::Log() {
    for (int i = 0; i < 20; ++i) {
        const std::size_t before = log_.size();
        ReadLog(10);
        if (log_.size() == before) break;
    }
    return log_;
}

int ServerProcess::Stop(const int signal) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    // Keep draining the log so a chatty server never blocks on a full pipe while it stops.
    for (;;) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        ReadLog(20);
    }
    // The child's last lines may still be in the pipe after it has exited.
    Log();
    pid_ = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace tessera::online
