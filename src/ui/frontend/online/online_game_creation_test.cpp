// The wait of a hosted online game: without a connection to the service the request fails at
// once and leaves nothing waiting; a result nobody waits for changes nothing.
#include "ui/frontend/online/online_game_creation.h"

#include <gtest/gtest.h>

#include "ui/frontend/online/online_game_names.h"
#include "ui/frontend/setup/game_description.h"

namespace tessera {
namespace {

class IgnoringScreen final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t /*value*/, platform::objects::Event* /*event*/) override { return 1; }
};

TEST(OnlineGameCreationWait, WithoutAConnectionTheRequestFailsAtOnceAsNotConnected) {
    IgnoringScreen screen;
    OnlineGameCreation creation(screen, 7);
    EXPECT_EQ(creation.Answer(nullptr), CreationStep::kWait) << "nothing asked yet";
    frontend::GameEntry entry;
    EXPECT_EQ(creation.Start(entry, 2, "maps\\demo.tmap"), CreationStep::kFail);
    EXPECT_FALSE(creation.running());
    EXPECT_STREQ(creation.failureString(), online_game_names::kNotConnectedString);
    EXPECT_EQ(creation.Answer(nullptr), CreationStep::kWait) << "the failed wait takes no result";
}

}  // namespace
}  // namespace tessera
