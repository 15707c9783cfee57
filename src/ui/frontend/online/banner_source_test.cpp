/*
 * Runs the banner source against a fake connection and a clock moved by hand, so that delays and
 * request times can be checked to the millisecond. Tick moves the clock and calls Update; offers,
 * downloads and answers are given by calling their handlers directly, without going through
 * OnEvent. The fake numbers all its calls from one counter, so right after a call
 * connection.number is the number the source is waiting for.
 */
#include "ui/frontend/online/banner_source.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "net/online_connection.h"

namespace tessera::frontend {
namespace {

// The service as the banner sees it: each call numbered, and counted.
class FakeConnection final : public NetOnlineConnection {
  public:
    std::uint32_t OnlineRequestBanner() override {
        ++requests;
        // Counts up before returning, so the first number is 1; the source takes a 0 from a fetch
        // or a click as nothing sent.
        return ++number;
    }
    std::uint32_t OnlineClickBanner(const std::uint32_t bannerId) override {
        clicked.push_back(bannerId);
        return ++number;
    }
    std::uint32_t OnlineBannerNotice(const std::uint32_t bannerId, const std::uint8_t kind,
                                     const std::uint32_t value) override {
        notices.push_back({bannerId, kind, value});
        return ++number;
    }
    std::uint32_t OnlineFetchFile(std::uint8_t, const std::string& path) override {
        fetched.push_back(path);
        return ++number;
    }
    std::uint32_t number = 0;
    int requests = 0;
    std::vector<std::uint32_t> clicked;
    std::vector<std::string> fetched;
    // Banner, kind and value of each notice, in the order they were sent.
    std::vector<std::array<std::uint32_t, 3>> notices;
};

class BannerSourceTest : public ::testing::Test {
  protected:
    // Tick(0) runs an Update without moving the clock.
    void Tick(const std::uint32_t ms) {
        now += ms;
        source.Update(buffer, kWidth, kHeight, frameReady);
    }
    // An offer of the banner, downloaded.
    void Show(const std::uint32_t bannerId, const std::vector<std::uint8_t>& bytes) {
        source.OnBannerOffered(1, bannerId, "banners/x.tbnr");
        // The fetch was the connection's last call, so its number is the one this download must
        // carry. If the source had not taken the offer, the download would be ignored.
        source.OnDownloadFinished(connection.number, true, bytes);
    }

    static constexpr std::size_t kWidth = 512;
    static constexpr std::size_t kHeight = 64;
    std::uint32_t now = 1000;
    FakeConnection connection;
    // Reads the clock in its constructor, so now and connection have to be declared above it:
    // members are set up in the order of their declaration.
    BannerSource source{[this] { return now; }, [this] { return &connection; }};
    // Starts with every bit set, so that clearing to 0 can be seen.
    std::vector<std::uint32_t> buffer = std::vector<std::uint32_t>(kWidth * kHeight, 0xffffffffu);
    bool frameReady = false;
    const std::vector<std::uint8_t> twoFrames =
        WriteBannerPicture(2, 1, {{100, {0xff000001u, 0xff000001u}}, {200, {0xff000002u, 0xff000002u}}});
};

TEST_F(BannerSourceTest, FramesComeAtTheirDelaysAndTheFirstClearsTheBuffer) {
    ASSERT_TRUE(source.LoadFromBytes(twoFrames));
    Tick(0);
    EXPECT_TRUE(frameReady);
    EXPECT_EQ(buffer[0], 0xff000001u);
    // Word 5 lies outside the 2 by 1 picture, so only the clearing can have changed it.
    EXPECT_EQ(buffer[5], 0u) << "the first frame clears the whole buffer";
    // The first frame came at 1000 with a delay of 100: at 1099 the second is not due yet, at 1100
    // it is.
    Tick(99);
    EXPECT_FALSE(frameReady);
    Tick(1);
    EXPECT_TRUE(frameReady);
    EXPECT_EQ(buffer[1], 0xff000002u);
    // Well past the second frame's delay of 200, but the picture closed on its last frame and does
    // not start over.
    Tick(1000);
    EXPECT_FALSE(frameReady) << "the last frame stays";
    EXPECT_EQ(buffer[1], 0xff000002u);
}

TEST_F(BannerSourceTest, NoRequestWhileSomethingIsPending) {
    Tick(0);
    EXPECT_EQ(connection.requests, 1);
    // The first request went out at 1000, so the next is due at 16000 and this stops at 15999.
    Tick(kBannerRequestEveryMs - 1);
    EXPECT_EQ(connection.requests, 1);
    Tick(1);
    EXPECT_EQ(connection.requests, 2);
    // A download under way holds the requests back, however long it takes.
    source.OnBannerOffered(1, 4, "banners/x.tbnr");
    ASSERT_TRUE(source.downloadPending());
    Tick(3 * kBannerRequestEveryMs);
    EXPECT_EQ(connection.requests, 2);
    // Another request's download is not this one.
    source.OnDownloadFinished(connection.number + 7, true, twoFrames);
    EXPECT_TRUE(source.downloadPending());
    EXPECT_EQ(source.shownBanner(), 0u);
    source.OnDownloadFinished(connection.number, true, twoFrames);
    EXPECT_EQ(source.shownBanner(), 4u);
    // The request fell due during the download, so it goes out on the first Update after it ends.
    Tick(0);
    EXPECT_EQ(connection.requests, 3);
}

TEST_F(BannerSourceTest, OversizedOrBrokenBannersLeaveTheShownOne) {
    Show(1, twoFrames);
    ASSERT_EQ(source.shownBanner(), 1u);
    const std::vector<std::uint32_t> wide(469 * 60, 1u);
    for (const auto& bytes : {WriteBannerPicture(469, 60, {{0, wide}}),
                              WriteBannerPicture(468, 61, {{0, std::vector<std::uint32_t>(468 * 61)}}),
                              std::vector<std::uint8_t>{'T', 'B'}}) {
        // The first two are one column and one row too large and the third breaks off in its
        // header. Each one downloads well and then fails to open, which must still end the
        // download.
        Show(2, bytes);
        EXPECT_EQ(source.shownBanner(), 1u);
        EXPECT_FALSE(source.downloadPending());
    }
    // Here the download itself fails, so no picture is tried at all.
    source.OnBannerOffered(1, 3, "banners/x.tbnr");
    source.OnDownloadFinished(connection.number, false, {});
    EXPECT_EQ(source.shownBanner(), 1u);
    Show(5, WriteBannerPicture(468, 60, {{0, std::vector<std::uint32_t>(468 * 60, 7u)}}));
    EXPECT_EQ(source.shownBanner(), 5u) << "468 by 60 is the largest taken";
}

TEST_F(BannerSourceTest, AClickIsReportedOnceUntilItsAnswerIsTaken) {
    EXPECT_FALSE(source.OnClick()) << "no banner shown";
    Show(3, twoFrames);
    ASSERT_TRUE(source.OnClick());
    EXPECT_FALSE(source.OnClick()) << "a second click before the answer";
    EXPECT_EQ(connection.clicked, (std::vector<std::uint32_t>{3}));
    // Kept because the check below needs a number that is certainly not the click's.
    const std::uint32_t click = connection.number;
    source.OnClickAnswered(click + 1, true, "https://example.org/other");
    EXPECT_FALSE(source.TakeAnswer().has_value()) << "another request's answer";
    source.OnClickAnswered(click, true, "https://example.org/");
    const auto answer = source.TakeAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "https://example.org/");
    EXPECT_FALSE(source.TakeAnswer().has_value()) << "taken once";
    // Taking the text does not end the wait; only AcknowledgeAnswer does.
    EXPECT_FALSE(source.OnClick()) << "the answer is still pending";
    const int requests = connection.requests;
    // Time enough for three requests, so only the pending answer can be holding them back.
    Tick(3 * kBannerRequestEveryMs);
    EXPECT_EQ(connection.requests, requests) << "no request while the answer is pending";
    // The user declined, which frees the source for another click.
    source.AcknowledgeAnswer(false, false);
    EXPECT_TRUE(source.OnClick());
}

TEST_F(BannerSourceTest, TheServiceHearsOfEachBannerShownAndOfEachAddressOpened) {
    // The notice kinds written out as numbers, so that a change of their values in the protocol
    // shows up here.
    constexpr std::uint32_t kShown = 1, kOpened = 2;
    source.OnBannerOffered(1, 4, "banners/x.tbnr");
    source.OnDownloadFinished(connection.number, false, {});
    EXPECT_TRUE(connection.notices.empty()) << "a failed download shows nothing";
    source.OnBannerOffered(1, 4, "banners/x.tbnr");
    const std::vector<std::uint8_t> unreadable = {1, 2, 3};
    source.OnDownloadFinished(connection.number, true, unreadable);
    EXPECT_TRUE(connection.notices.empty()) << "a picture that does not read shows nothing";
    Show(5, twoFrames);
    struct Case {
        // Both flags go to AcknowledgeAnswer as they stand, and told lists the notices expected
        // from it. A declined address sends none; an opened one sends whether the browser started
        // as 1 or 0.
        bool opened, started;
        std::vector<std::array<std::uint32_t, 3>> told;
    } cases[] = {
        {false, false, {}},
        {true, true, {{5, kOpened, 1}}},
        {true, false, {{5, kOpened, 0}}},
    };
    for (const Case& c : cases) {
        // Drops the notice that Show sent for banner 5, and later those of the case before.
        connection.notices.clear();
        // Succeeds in each round only because the round before acknowledged its answer.
        ASSERT_TRUE(source.OnClick());
        source.OnClickAnswered(connection.number, true, "https://example.org/");
        source.AcknowledgeAnswer(c.opened, c.started);
        EXPECT_EQ(connection.notices, c.told) << c.opened << c.started;
        // Only a pending answer is told, once.
        source.AcknowledgeAnswer(c.opened, c.started);
        EXPECT_EQ(connection.notices, c.told);
    }
    connection.notices.clear();
    Show(6, twoFrames);
    // A shown banner is told exactly once, with a value of 0.
    EXPECT_EQ(connection.notices, (std::vector<std::array<std::uint32_t, 3>>{{6, kShown, 0}}));
}

}  // namespace
}  // namespace tessera::frontend
