#include "ui/frontend/online/external_link.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera::frontend {
namespace {

TEST(ExternalLink, OnlyWebAddressesReachTheOpener) {
    std::vector<std::string> opened;
    SetLinkOpener([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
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
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/offer?id=3", "http://example.org"}));
    EXPECT_FALSE(OpenExternalLink("https://example.org/" + std::string(250, 'a'))) << "too long";
    SetLinkOpener(nullptr);
}

}  // namespace
}  // namespace tessera::frontend
