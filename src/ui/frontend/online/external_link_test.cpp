/*
 * Checks which addresses get through to the opener and that starting the system's opener returns
 * at once. The first test installs a function that records what it is given; the second clears it
 * and runs a script named xdg-open from a temporary folder put first on PATH. Both change
 * process-wide state, the opener or the environment, and put it back at their end.
 */
#include "ui/frontend/online/external_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace tessera::frontend {
namespace {

TEST(ExternalLink, OnlyWebAddressesReachTheOpener) {
    // The opener holds a reference to this local, so it must be cleared before the test returns.
    std::vector<std::string> opened;
    SetLinkOpener([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    // The upper-case scheme fails because the prefix test is case-sensitive, and the address with
    // ";rm" fails for its blanks, not for its semicolon.
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.org/offer?id=3", true},
        {"http://example.org", true},
        {"HTTPS://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"https://example.org/;rm -rf ~", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OpenExternalLink(c.address), c.opens) << c.address;
    // The record shows that the refused addresses never reached the opener, which the return
    // values alone would not.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/offer?id=3", "http://example.org"}));
    // 20 characters of prefix and 250 more make 270, above the limit of 255.
    EXPECT_FALSE(OpenExternalLink("https://example.org/" + std::string(250, 'a'))) << "too long";
    SetLinkOpener(nullptr);
}

// A desktop whose opener runs the browser itself keeps xdg-open alive as long as the browser: the
// menu must go on at once. A stand-in xdg-open on the path sleeps, and the call must not wait.
TEST(ExternalLink, TheSystemOpenerDoesNotHoldTheMenuWhileTheBrowserRuns) {
    const char* const tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder =
        std::filesystem::path(tmp != nullptr ? tmp : "/tmp") / ("tessera-link-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path opener = folder / "xdg-open";
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before it is run.
    std::ofstream(opener) << "#!/bin/sh\nsleep 3\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const char* const oldPath = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv gave.
    const std::string savedPath = oldPath != nullptr ? oldPath : "";
    const char* const off = std::getenv("TESSERA_NO_EXTERNAL_LINKS");
    const std::string savedOff = off != nullptr ? off : "";
    ::setenv("PATH", (folder.string() + ":" + savedPath).c_str(), 1);
    ::unsetenv("TESSERA_NO_EXTERNAL_LINKS");
    SetLinkOpener(nullptr);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(OpenExternalLink("https://example.org/offer"));
    const auto waited = std::chrono::steady_clock::now() - start;

    ::setenv("PATH", savedPath.c_str(), 1);
    if (off != nullptr) ::setenv("TESSERA_NO_EXTERNAL_LINKS", savedOff.c_str(), 1);
    // The script sleeps 3 seconds, so a call that waited for it would pass this limit by far,
    // while a slow start still fits.
    EXPECT_LT(waited, std::chrono::seconds(1));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tessera::frontend
