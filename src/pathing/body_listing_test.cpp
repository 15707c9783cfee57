/*
 * Drives a BodyListing through joins, leaves, visits and removals and compares what it yields with
 * handle lists written out by hand. The fixture owns the bodies and the listing refers to them by
 * address, so a test that destroys a body calls Forget first. Membership shows in two places, the
 * list read through Settled and the mark in walkerListed. Joins and leaves reach the list at the
 * next reading, which is why Indices is called between steps.
 */
#include "pathing/body_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "pathing/path_body.h"

namespace tessera {
namespace {

// Bodies with handles but no engine, so that only the listing keeps their marks.
struct BodyListingTest : ::testing::Test {
    BodyListingTest() {
        // Handle order puts negative indices first.
        const std::array<std::int32_t, 6> indices = {7, -3, 2, 9, 0, 4};
        for (const std::int32_t index : indices) {
            auto body = std::make_unique<PathBody>(nullptr);
            body->index = index;
            body->serial = 1;
            bodies.push_back(std::move(body));
        }
    }
    // Searches by the index a body has now, so a test that changes an index must ask for the new
    // one. A missing body throws, which ends the test instead of handing out a bad reference.
    PathBody& Body(std::int32_t index) {
        for (const auto& body : bodies) {
            if (body->index == index) return *body;
        }
        throw std::out_of_range("no such body");
    }
    std::vector<std::int32_t> Indices() {
        std::vector<std::int32_t> indices;
        for (const PathBody* body : listing.Settled()) indices.push_back(body->index);
        return indices;
    }

    std::vector<std::unique_ptr<PathBody>> bodies;
    // Declared after the bodies, so it is destroyed before them and its pointers stay valid to the
    // end.
    BodyListing listing{&PathBody::walkerListed};
};

TEST_F(BodyListingTest, ReadingGivesTheMarkedBodiesOnceEachInHandleOrder) {
    for (const std::int32_t index : {9, -3, 4, 2}) listing.Join(Body(index));
    EXPECT_EQ(Indices(), (std::vector<std::int32_t>{-3, 2, 4, 9}));
    // Left and joined again before the next reading, and joined while listed: still once.
    listing.Leave(Body(4));
    listing.Join(Body(4));
    listing.Join(Body(9));
    listing.Leave(Body(2));
    listing.Join(Body(0));
    listing.Leave(Body(0));
    listing.Join(Body(0));
    listing.Join(Body(7));  // joined and left between readings: never listed
    listing.Leave(Body(7));
    // From {-3, 2, 4, 9}: 4 went out and in, 9 was joined twice, 2 left, 0 ended joined and 7
    // ended out.
    EXPECT_EQ(Indices(), (std::vector<std::int32_t>{-3, 0, 4, 9}));
    // Leaves alone, and a leave with a join after it.
    listing.Leave(Body(9));
    EXPECT_EQ(Indices(), (std::vector<std::int32_t>{-3, 0, 4}));
    listing.Leave(Body(-3));
    listing.Join(Body(2));
    EXPECT_EQ(Indices(), (std::vector<std::int32_t>{0, 2, 4}));
    EXPECT_FALSE(Body(9).walkerListed);
    EXPECT_TRUE(Body(2).walkerListed);
}

TEST_F(BodyListingTest, AVisitSeesTheListAsItBeganAndSkipsABodyThatWentAway) {
    for (const std::int32_t index : {-3, 2, 4, 9}) listing.Join(Body(index));
    std::vector<std::int32_t> visited;
    listing.Visit(
        [&](PathBody& body) {
            visited.push_back(body.index);
            if (body.index == -3) {
                listing.Join(Body(0));   // lies between visited places: waits for the next reading
                listing.Join(Body(7));   // lies ahead: waits as well
                listing.Leave(Body(2));  // still visited: the visitor decides
                // Forget needs the body alive, so it comes before the erase that destroys it.
                listing.Forget(Body(4));
                std::erase_if(bodies, [](const auto& b) { return b->index == 4; });
            }
        },
        [](const PathBody&) {});
    EXPECT_EQ(visited, (std::vector<std::int32_t>{-3, 2, 9}));
    // The next reading applies what the visit put off: 2 is gone, and 0 and 7 are in their places.
    EXPECT_EQ(Indices(), (std::vector<std::int32_t>{-3, 0, 7, 9}));
}

TEST_F(BodyListingTest, AVisitShowsABodyAheadOfItsTurnAndNotOnceItWentAway) {
    for (const std::int32_t index : {-3, 0, 2, 4, 7, 9}) listing.Join(Body(index));
    // The expected lists below hold for a distance of four. Visiting -3 at place 0 looks ahead to
    // 7 at place 4, and visiting 0 at place 1 would look ahead to 9 at place 5.
    ASSERT_EQ(BodyListing::kAhead, 4u);
    std::vector<std::int32_t> visited;
    std::vector<std::int32_t> shown;
    listing.Visit(
        [&](PathBody& body) {
            visited.push_back(body.index);
            if (body.index == -3) {
                listing.Forget(Body(9));
                std::erase_if(bodies, [](const auto& b) { return b->index == 9; });
            }
        },
        [&](const PathBody& body) {
            EXPECT_TRUE(std::find(visited.begin(), visited.end(), body.index) == visited.end()) << body.index;
            shown.push_back(body.index);
        });
    EXPECT_EQ(visited, (std::vector<std::int32_t>{-3, 0, 2, 4, 7}));
    EXPECT_EQ(shown, (std::vector<std::int32_t>{7})) << "four places ahead; the body gone is not shown";
}

TEST_F(BodyListingTest, AForgottenBodyLeavesWhetherListedOrJustJoined) {
    for (const std::int32_t index : {-3, 2, 4}) listing.Join(Body(index));
    ASSERT_EQ(Indices().size(), 3u);
    listing.Join(Body(9));  // not read yet
    listing.Forget(Body(9));
    listing.Forget(Body(2));
    listing.Forget(Body(0));  // never listed
    EXPECT_EQ(Indices(), (std::vector<std::int32_t>{-3, 4}));
    // A body whose handle changed while listed is still found by its address.
    Body(4).index = -10;
    // The entry still stands where 4 was sorted, after -3, though -10 now sorts before it. A
    // search by handle order could miss it.
    listing.Forget(Body(-10));
    EXPECT_EQ(Indices(), (std::vector<std::int32_t>{-3}));
}

TEST_F(BodyListingTest, KeepIfDropsAndUnmarksInOnePass) {
    for (const std::int32_t index : {-3, 2, 4, 9}) listing.Join(Body(index));
    std::vector<std::int32_t> asked;
    listing.KeepIf(
        [&](PathBody& body) {
            asked.push_back(body.index);
            return body.index != 2 && body.index != 9;
        },
        [](const PathBody&) {});
    // A dropped body must not make the pass skip or repeat its neighbour: 4 is asked right after 2
    // goes.
    EXPECT_EQ(asked, (std::vector<std::int32_t>{-3, 2, 4, 9}));
    EXPECT_EQ(Indices(), (std::vector<std::int32_t>{-3, 4}));
    EXPECT_FALSE(Body(9).walkerListed);
    // Joining again proves that the drop cleared the mark, since a mark left set could make the
    // join look like a repeat.
    listing.Join(Body(9));
    EXPECT_EQ(Indices(), (std::vector<std::int32_t>{-3, 4, 9}));
}

}  // namespace
}  // namespace tessera
