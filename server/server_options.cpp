/*
 * Turns the argument list into a ServerOptions and holds the usage text. ParseServerOptions walks
 * the list once, taking names and values in pairs, and afterwards checks the rules that span
 * several options, so their order on the line does not matter. When it fails, options keeps what
 * was read up to then.
 */
#include "server_options.h"

#include <cstdlib>

namespace tessera::online {

namespace {

// Takes a whole decimal number from 0 to max. Empty text has to be refused first, as strtoul would
// read it as 0 with end already on the terminator. "74x" leaves end on the x and fails; "-1" wraps
// to the largest unsigned long and fails the range check.
bool ReadNumber(const std::string& text, const unsigned long max, unsigned long& value) {
    if (text.empty() || text.size() > 10) return false;
    char* end = nullptr;
    value = std::strtoul(text.c_str(), &end, 10);
    return *end == '\0' && value <= max;
}

}  // namespace

const char* ServerUsage() {
    return "usage: tessera-online -datadir DIR [options]\n"
           "  -datadir DIR        folder of the service's database, certificate, news and files (required)\n"
           "  -bind ADDRESS       IPv4 address to listen on (default 0.0.0.0)\n"
           "  -port N             TCP port (default 7460; 0 lets the system choose)\n"
           "  -cert FILE          the TLS certificate (PEM); default DIR/server-cert.pem, made on first "
           "start\n"
           "  -key FILE           the certificate's private key (PEM); default DIR/server-key.pem\n"
           "  -name TEXT          the service's name, sent in its hello\n"
           "  -max-clients N      connections taken at once (default 4096)\n"
           "  -database KIND      sqlite (default: DIR/online.db) or postgres\n"
           "  -postgres CONNINFO  the PostgreSQL connection string (keep passwords in ~/.pgpass)\n"
           "  --help              this text\n"
           "SIGTERM or SIGINT stops the service cleanly.\n";
}

bool ParseServerOptions(const std::vector<std::string>& arguments, ServerOptions& options,
                        std::string& error) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-help" || option == "-h") {
            // Help takes no value, so the next argument is read as an option and can still make
            // the line fail.
            options.help = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = "option " + option + " needs a value";
            return false;
        }
        // Stepping i keeps the value from being read as an option. Whatever follows is taken, even
        // with a dash: "-cert -key" makes "-key" the certificate path.
        const std::string& value = arguments[++i];
        unsigned long number = 0;
        if (option == "-datadir") {
            options.dataFolder = value;
        } else if (option == "-bind") {
            options.bindAddress = value;
        } else if (option == "-port") {
            if (!ReadNumber(value, 65535, number)) {
                error = "-port takes 0 to 65535";
                return false;
            }
            options.port = static_cast<std::uint16_t>(number);
        } else if (option == "-cert") {
            options.certificatePath = value;
        } else if (option == "-key") {
            options.keyPath = value;
        } else if (option == "-name") {
            options.serverName = value;
        } else if (option == "-max-clients") {
            // ReadNumber lets 0 through, which is right for a port but not for a number of
            // clients.
            if (!ReadNumber(value, 1000000, number) || number == 0) {
                error = "-max-clients takes 1 to 1000000";
                return false;
            }
            options.maxConnections = static_cast<std::uint32_t>(number);
        } else if (option == "-database") {
            if (value != "sqlite" && value != "postgres") {
                error = "-database takes sqlite or postgres";
                return false;
            }
            options.database = value;
        } else if (option == "-postgres") {
            options.postgresConnection = value;
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    if (!options.help && options.dataFolder.empty()) {
        error = "-datadir is required";
        return false;
    }
    // Both empty or both given passes; one alone fails.
    if (options.certificatePath.empty() != options.keyPath.empty()) {
        error = "-cert and -key go together";
        return false;
    }
    // The reverse is accepted: a connection string may be given while the database stays sqlite.
    if (options.database == "postgres" && options.postgresConnection.empty()) {
        error = "-database postgres needs -postgres CONNINFO";
        return false;
    }
    return true;
}

}  // namespace tessera::online
