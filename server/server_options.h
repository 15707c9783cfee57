#pragma once
// The command line of tessera-online.

#include <cstdint>
#include <string>
#include <vector>

namespace tessera::online {

struct ServerOptions {
    std::string dataFolder;
    std::string bindAddress = "0.0.0.0";
    std::uint16_t port = 7460;
    std::string certificatePath;  // empty: the data folder's, made on the first start
    std::string keyPath;
    std::string serverName = "Tessera Online";
    std::uint32_t maxConnections = 4096;
    // "sqlite" (the data folder's online.db) or "postgres" (with the connection string).
    std::string database = "sqlite";
    std::string postgresConnection;
    bool help = false;
};

// False with the reason when the line does not read.
bool ParseServerOptions(const std::vector<std::string>& arguments, ServerOptions& options,
                        std::string& error);
const char* ServerUsage();

}  // namespace tessera::online
