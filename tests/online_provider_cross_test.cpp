// The "ZLNK" provider against a running tessera-online: it connects only to the certificate its
// settings pin, and its calls come back as the events the online screens listen for.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "net/online_provider.h"
#include "platform/support/registry.h"
#include "server_process.h"
#include "service_test_support.h"

namespace tessera {
namespace {

using namespace protocol;

class OnlineProviderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The registry is moved to a temporary folder, so the pin one test writes is not there in
        // the next.
        platform::support::ResetRegistry(settings.Path().c_str());
        ASSERT_TRUE(server.Start(TESSERA_ONLINE_PATH, service.Path())) << server.Log();
    }
    void TearDown() override { platform::support::ResetRegistry(); }

    // Starts the provider and runs it until an event of the code arrives.
    const OnlineEvent* RunUntil(const std::uint32_t code, const std::uint32_t number = 0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            // The provider gets a clock of the test's own that moves 10 on each pass, independent
            // of the real time the deadline is measured in.
            provider.Update(now += 10);
            // The search starts at the oldest event, so one that came during an earlier wait is
            // found too.
            for (const OnlineEvent& event : events) {
                if (event.code == code && (number == 0 || event.requestNumber == number)) return &event;
            }
        }
        return nullptr;
    }
    bool Start() {
        // The handler is set before the start so that no event is lost.
        provider.SetEventHandler([this](const OnlineEvent& event) { events.push_back(event); });
        NetConnectData data;
        data.address = "127.0.0.1:" + std::to_string(server.Port());
        return provider.Start(data);
    }

    online::TemporaryFolder settings;
    online::TemporaryFolder service;
    online::ServerProcess server;
    OnlineProvider provider;
    std::vector<OnlineEvent> events;
    std::uint32_t now = 0;
};

// Covers both an absent pin and a text that is no fingerprint: Start itself returns false in each
// case.
TEST_F(OnlineProviderTest, WithoutAPinItDoesNotConnectAtAll) {
    EXPECT_FALSE(Start());
    platform::support::RegistrySetText(kOnlineSettingsSection, kOnlinePinValue, "not a fingerprint");
    EXPECT_FALSE(Start());
}

TEST_F(OnlineProviderTest, AServiceWithAnotherCertificateIsRefused) {
    std::string other = server.Fingerprint();
    // Changes one character and keeps the length, so the pin still reads as a fingerprint: a '0'
    // becomes '1', anything else becomes '0'.
    other[5] = other[5] == '0' ? '1' : '0';
    platform::support::RegistrySetText(kOnlineSettingsSection, kOnlinePinValue, other.c_str());
    // A well-formed pin lets Start succeed. The refusal comes later, as the status of the
    // connected event.
    ASSERT_TRUE(Start());
    const OnlineEvent* connected = RunUntil(online_event::kConnected);
    ASSERT_NE(connected, nullptr);
    EXPECT_EQ(connected->status, StatusCode(OnlineStatus::kCertificateRefused));
    EXPECT_FALSE(provider.Connected());
    EXPECT_EQ(provider.OnlineLogIn("alice", "password1"), 0u) << "a call without a connection has no number";
}

TEST_F(OnlineProviderTest, CallsComeBackAsTheScreensEvents) {
    platform::support::RegistrySetText(kOnlineSettingsSection, kOnlinePinValue, server.Fingerprint().c_str());
    ASSERT_TRUE(Start());
    const OnlineEvent* connected = RunUntil(online_event::kConnected);
    ASSERT_NE(connected, nullptr);
    EXPECT_EQ(connected->status, StatusCode(OnlineStatus::kOk));
    // The order matters: the refused creations must leave the name alice free for the third step,
    // and the logins need the account that step makes.
    struct Step {
        std::uint32_t (OnlineProvider::*call)(const std::string&, const std::string&);
        const char* name;
        const char* password;
        std::uint32_t event;
        OnlineStatus status;
    } steps[] = {
        {&OnlineProvider::OnlineCreateAccount, "ab", "password1", online_event::kAccountCreated,
         OnlineStatus::kNameTooShort},
        {&OnlineProvider::OnlineCreateAccount, "alice", "alice", online_event::kAccountCreated,
         OnlineStatus::kNameEqualsPassword},
        {&OnlineProvider::OnlineCreateAccount, "alice", "password1", online_event::kAccountCreated,
         OnlineStatus::kOk},
        {&OnlineProvider::OnlineLogIn, "alice", "wrong-one", online_event::kLoggedIn,
         OnlineStatus::kWrongPassword},
        {&OnlineProvider::OnlineLogIn, "alice", "password1", online_event::kLoggedIn, OnlineStatus::kOk},
    };
    for (const Step& step : steps) {
        const std::uint32_t number = (provider.*step.call)(step.name, step.password);
        ASSERT_NE(number, 0u);
        // Matched by request number: from the second creation on, the list already holds an older
        // kAccountCreated event that the code alone would find.
        const OnlineEvent* answer = RunUntil(step.event, number);
        ASSERT_NE(answer, nullptr) << step.name;
        EXPECT_EQ(answer->status, StatusCode(step.status)) << step.name << " " << step.password;
    }
    EXPECT_EQ(provider.AccountName(), "alice");
    const std::uint32_t channels = provider.OnlineRequestChannelList();
    ASSERT_NE(RunUntil(online_event::kChannelList, channels), nullptr);
    // The service's folder has no news file here, so the request is answered with a plain kAnswer
    // event whose status is kUnavailable.
    const std::uint32_t news = provider.OnlineStartNews();
    const OnlineEvent* noNews = RunUntil(online_event::kAnswer, news);
    ASSERT_NE(noNews, nullptr);
    EXPECT_EQ(noNews->status, StatusCode(OnlineStatus::kUnavailable));
    EXPECT_NE(server.Log().find("logged in alice"), std::string::npos);
}

}  // namespace
}  // namespace tessera
