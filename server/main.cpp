// tessera-online: the online service. See server/README.md.
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "online_service.h"
#include "postgres_storage.h"
#include "protocol/tls_link.h"
#include "protocol/wire_codec.h"
#include "served_files.h"
#include "server_options.h"
#include "service_loop.h"
#include "sqlite_storage.h"

using namespace tessera;
using namespace tessera::online;

namespace {

// The time is UTC, and the line goes to stderr with a flush, so it is out before anything later
// can end the process.
void Log(const std::string& line) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::fprintf(stderr, "%s tessera-online: %s\n", stamp, line.c_str());
    std::fflush(stderr);
}

// A steady clock counts on when the wall clock is set back or forward, so budgets, password locks
// and deadlines measured with it keep their length. Its values mean nothing as a date.
std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// A file that cannot be read gives no lines. Empty lines are skipped, so a blank first line does
// not become the news title.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> lines;
    if (!ReadWholeFile(path, protocol::kMaxFileBytes, bytes)) return lines;
    std::string line;
    for (const std::uint8_t byte : bytes) {
        if (byte == '\n') {
            if (!line.empty()) lines.push_back(line);
            // Control bytes, a carriage return or a tab among them, are dropped: "a\r\n" gives
            // "a". Bytes from 0x80 up are kept, so UTF-8 text passes unchanged.
            line.clear();
        } else if (byte >= 0x20 && byte != 0x7F) {
            line.push_back(static_cast<char>(byte));
        }
    }
    // The last line may end without a newline.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Reads the texts and files of the data folder into memory. It runs once, at the start, so a
// changed notice, news or banner file counts from the next start.
ServiceSettings SettingsFrom(const ServerOptions& options) {
    ServiceSettings settings;
    settings.serverName = options.serverName;
    settings.maxConnections = options.maxConnections;
    const std::string& dir = options.dataFolder;
    settings.filesFolder = dir + "/files";
    std::vector<std::uint8_t> notice;
    if (ReadWholeFile(dir + "/notice.txt", protocol::kMaxTextBytes, notice)) {
        settings.notice.assign(notice.begin(), notice.end());
        // A notice that is not printable text is dropped, and the service starts without one.
        if (!protocol::IsPrintableText(settings.notice)) settings.notice.clear();
    }
    std::vector<std::uint8_t> closed;
    if (ReadWholeFile(dir + "/closed.txt", protocol::kMaxTextBytes, closed)) {
        settings.closedNotice.assign(closed.begin(), closed.end());
        while (!settings.closedNotice.empty() &&
               (settings.closedNotice.back() == '\n' || settings.closedNotice.back() == '\r'))
            settings.closedNotice.pop_back();
        // A text that cannot be sent still closes the service, with a plain word.
        if (!protocol::IsPrintableText(settings.closedNotice)) settings.closedNotice = "Closed.";
    }
    settings.news = ReadLines(dir + "/news.txt");
    // "PATH ADDRESS" a line: a picture under the files folder and the web address it leads to.
    for (const std::string& line : ReadLines(dir + "/banners.txt")) {
        // The line is split at its first blank, so a path cannot hold a blank, while what follows
        // the blank is the address in full. A line without a blank is skipped silently.
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        ServiceSettings::Banner banner{line.substr(0, blank), line.substr(blank + 1)};
        const bool web = banner.address.rfind("http://", 0) == 0 || banner.address.rfind("https://", 0) == 0;
        // Both parts go out to clients later, so the path must be servable and the address short,
        // printable and a web one. A bad line costs only itself.
        if (!IsServablePath(banner.path) || !web || banner.address.size() > protocol::kMaxAddressBytes ||
            !protocol::IsPrintableText(banner.address)) {
            std::fprintf(stderr, "tessera-online: banners.txt: a line is not a banner: %s\n", line.c_str());
            continue;
        }
        settings.banners.push_back(std::move(banner));
    }
    const std::pair<protocol::OnlineFileKind, const char*> kinds[] = {
        {protocol::OnlineFileKind::kMapPool, "map-pool"},
        {protocol::OnlineFileKind::kServerList, "server-list"},
        {protocol::OnlineFileKind::kOnlineNotice, "online-notice"},
    };
    for (const auto& [kind, name] : kinds) {
        std::vector<std::uint8_t> bytes;
        // A file that cannot be read leaves its kind out of the map; a request for that kind is
        // then answered as unavailable.
        if (ReadWholeFile(settings.filesFolder + "/" + name, protocol::kMaxFileBytes, bytes)) {
            settings.filesByKind[static_cast<std::uint8_t>(kind)] = std::move(bytes);
        }
    }
    return settings;
}

// Any database name but "postgres" opens the SQLite file in the data folder. A null result comes
// with its reason in error.
std::unique_ptr<Storage> OpenStorage(const ServerOptions& options, std::string& error) {
    if (options.database == "postgres") return PostgresStorage::Open(options.postgresConnection, error);
    return SqliteStorage::Open(options.dataFolder + "/online.db", error);
}

}  // namespace

// Exit status 2 means a bad command line, 1 a start that failed, and 0 help or a stop by signal.
int main(const int argc, char** argv) {
    ServerOptions options;
    std::string error;
    if (!ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "tessera-online: %s\n%s", error.c_str(), ServerUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(ServerUsage(), stdout);
        return 0;
    }
    ::mkdir(options.dataFolder.c_str(), 0700);
    // The result of mkdir is not looked at, because the folder usually exists already; this test
    // decides for both cases.
    struct stat folder {};
    if (::stat(options.dataFolder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        Log("the data folder " + options.dataFolder + " is not a folder");
        return 1;
    }
    std::string certificate = options.certificatePath;
    std::string key = options.keyPath;
    // A pair is generated only for the default paths, and only when either half cannot be read. A
    // certificate named on the command line is used as it is.
    if (certificate.empty()) {
        certificate = options.dataFolder + "/server-cert.pem";
        key = options.dataFolder + "/server-key.pem";
        if (::access(certificate.c_str(), R_OK) != 0 || ::access(key.c_str(), R_OK) != 0) {
            if (!protocol::WriteSelfSignedCertificate(certificate, key, options.serverName, error)) {
                Log(error);
                return 1;
            }
            Log("made a self-signed certificate " + certificate);
        }
    }
    const auto tls = protocol::TlsContext::ForServer(certificate, key, error);
    if (!tls) {
        Log(error);
        return 1;
    }
    Log("certificate fingerprint (SHA-256) " + protocol::CertificateFingerprint(certificate));
    const auto storage = OpenStorage(options, error);
    if (!storage) {
        Log(error);
        return 1;
    }

    // The stop signals arrive as a descriptor the loop polls, so a stop never lands mid-write.
    sigset_t stopSignals;
    // The signals are blocked before the descriptor is made: unblocked, they would end the process
    // by their default action instead of waiting to be read.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the peer has closed would otherwise end the whole process.
    signal(SIGPIPE, SIG_IGN);
    const int stop = signalfd(-1, &stopSignals, SFD_CLOEXEC);

    // Loop and service need each other: the service gets callbacks that hold the loop by
    // reference, and the loop gets the service afterwards through SetService. Declared later, the
    // service is destroyed before the loop and the storage it uses.
    ServiceLoop loop(*tls, Log);
    OnlineService service(
        *storage, SettingsFrom(options),
        [&loop](ConnectionId id, std::vector<std::uint8_t> bytes) { loop.Send(id, std::move(bytes)); },
        [&loop](ConnectionId id) { loop.Close(id); }, NowMs, Log);
    loop.SetService(&service);
    if (stop < 0 || !loop.Listen(options.bindAddress, options.port, error)) {
        Log(stop < 0 ? "cannot watch the stop signals" : error);
        return 1;
    }
    Log("listening on " + options.bindAddress + ":" + std::to_string(loop.Port()));
    loop.Run(stop);
    Log("stopped");
    ::close(stop);
    return 0;
}
