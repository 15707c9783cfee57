/*
 * Checks a web address and hands it to one replaceable opener or, when none is set, to xdg-open in
 * a child process. OpenExternalLink applies the check first, so a replaced opener also gets only
 * addresses that passed it. The opener is process-wide and has no lock: SetLinkOpener must not run
 * while another thread opens a link.
 */
#include "ui/frontend/online/external_link.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>
#include <utility>

#include "base/message_log.h"

extern char** environ;

namespace tessera::frontend {
namespace {

constexpr std::size_t kMaxAddress = 255;
constexpr int kLogLevel = 5;

LinkOpener& Opener() {
    static LinkOpener opener;
    return opener;
}

bool StartsWith(const std::string& text, const char* const start) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // it is case-sensitive.
    return text.rfind(start, 0) == 0;
}

bool OpenWithSystem(const std::string& address) {
    if (std::getenv("TESSERA_NO_EXTERNAL_LINKS") != nullptr) {
        LogMessageF(kLogLevel, "external link: not opened (TESSERA_NO_EXTERNAL_LINKS): %s", address.c_str());
        return false;
    }
    // posix_spawnp takes mutable argument texts, hence the local copies, which must live until it
    // returns.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Success means that the child was started, not that a page opened: its exit status is
    // collected later and dropped.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        LogMessageF(kLogLevel, "external link: xdg-open cannot start");
        return false;
    }
    // xdg-open may run the browser itself and last as long as it does, so the menu must not wait
    // for it: a detached thread reaps the child so that none is left behind.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool IsOpenableAddress(const std::string& address) {
    if (address.size() > kMaxAddress) return false;
    const bool web = StartsWith(address, "https://") || StartsWith(address, "http://");
    if (!web) return false;
    const std::size_t host = address.find("//") + 2;
    if (host >= address.size()) return false;
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) return false;
    return true;
}

bool OpenExternalLink(const std::string& address) {
    if (!IsOpenableAddress(address)) {
        LogMessageF(kLogLevel, "external link: refused an address that is not http or https");
        return false;
    }
    return Opener() ? Opener()(address) : OpenWithSystem(address);
}

void SetLinkOpener(LinkOpener opener) {
    Opener() = std::move(opener);
}

}  // namespace tessera::frontend
