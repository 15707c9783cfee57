#pragma once
// Runs tessera-online as its own process for tests and the benchmark: starts it on a port the
// system chooses, reads the port and the certificate's fingerprint from its log, and stops it with
// a signal.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessera::online {

class ServerProcess {
  public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the program with -datadir, -bind 127.0.0.1, -port 0 and the extra options; false when
    // it does not say it listens within the time.
    bool Start(const std::string& program, const std::string& dataFolder,
               const std::vector<std::string>& extra = {});
    // Sends the signal and waits; the exit code (128 + signal when it died of one).
    int Stop(int signal);
    std::uint16_t Port() const { return port_; }
    const std::string& Fingerprint() const { return fingerprint_; }
    // Everything it logged so far.
    const std::string& Log();

  private:
    void ReadLog(int timeoutMs);

    pid_t pid_ = -1;
    int logPipe_ = -1;
    std::string log_;
    std::uint16_t port_ = 0;
    std::string fingerprint_;
};

}  // namespace tessera::online
