/*
 * Checks the numbers that words get in the token tables, and that a null or empty table is
 * replaced by the animation words. The second test follows those numbers into a model that has to
 * find a sequence by them.
 */
#include "ui/game/name_token_tables.h"

#include <gtest/gtest.h>

#include "model/scene_model_instance.h"
#include "ui/frontend/frontend_test_support.h"

namespace tessera {
namespace {

TEST(NameTokenTables, TheAnimationWordsAreNumberedInTheirThreeRuns) {
    // Starts without tables, so the numbers do not depend on what ran before.
    ReleaseAllTokenTables();
    const StringIntTable* const words = GetAnimTokenTable();
    EXPECT_EQ(words->Find("Birth"), 0);
    EXPECT_EQ(words->Find("death"), static_cast<std::int32_t>(kTokenDeath));
    EXPECT_EQ(words->Find("Main"), static_cast<std::int32_t>(kTokenMainMenu));
    EXPECT_EQ(words->Find("Cinematic"), 16);
    // The listed words come from the last entry backwards.
    EXPECT_EQ(words->Find("Throw"), 17);
    EXPECT_EQ(words->Find("Upgrade"), 21);
    EXPECT_EQ(words->Find("Options"), static_cast<std::int32_t>(kTokenOptions));
    EXPECT_EQ(words->Find("Profile"), kAnimTokenCount - 1);
    EXPECT_TRUE(GetEmptyTokenTable()->IsEmpty());
    EXPECT_EQ(GetFourWordTokenTable()->Find("Fourth"), 3);
    EXPECT_EQ(GetMinimapTokenTable()->Find("Gold"), 0);
    EXPECT_EQ(TokenTableOrDefault(GetEmptyTokenTable()), words);
    EXPECT_EQ(TokenTableOrDefault(nullptr), words);
    EXPECT_EQ(TokenTableOrDefault(GetMinimapTokenTable()), GetMinimapTokenTable());
    ReleaseInterfaceTokenTables();
    // The same pointer is expected after the interface tables are released: the animation words
    // are not among them.
    EXPECT_EQ(GetAnimTokenTable(), words);
}

class TokenMatching : public testing::FrontEndFixture {};

TEST_F(TokenMatching, AModelGivenAnEmptyTableMatchesItsSequencesWithTheAnimationWords) {
    testing::BackdropSequences() = {{"Stand", 1000, false}, {"Main Birth", 400, true}};
    const auto instance = SceneModelInstance::Create(true);
    instance->SetModel("menu.model", TokenTableOrDefault(GetEmptyTokenTable()), nullptr, nullptr, 0);
    const std::uint32_t birth[2] = {kTokenMainMenu, kTokenBirth};
    // The two tokens pick "Main Birth", whose 400 milliseconds come back as 0.4 seconds; "Stand"
    // would give 1.0.
    EXPECT_FLOAT_EQ(instance->PlayAnimationTokens(birth, 2, 0), 0.4f);
}

}  // namespace
}  // namespace tessera
