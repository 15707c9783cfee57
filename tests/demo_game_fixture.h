#pragma once
// A running game over the bundled demo data, with every class bound as the game binds them: the
// set-up of the cross tests that make units of the demo types.

#include <gtest/gtest.h>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "entry/game_classes.h"
#include "game/game.h"
#include "object/classes/agent_class_table.h"
#include "object/type_registry.h"
#include "objectdata/object_data_test_support.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit_type_services.h"

namespace tessera::testing {

class DemoGameTest : public ::testing::Test {
  protected:
    // With the game constants, the game starts with them (the combat rules read them).
    explicit DemoGameTest(const bool withConstants = false) : withConstants_(withConstants) {}

    void SetUp() override {
        ASSERT_TRUE(demo_.Opened());
        ReleaseUnitTypeData();
        ASSERT_TRUE(BindGameClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        RegisterAgentClasses();
        CreateGameContext();
        if (withConstants_) {
            ASSERT_GT(LoadGameConstants(), 0);
        }
        ASSERT_NE(StartGame(), nullptr);
    }
    void TearDown() override {
        EndGame();
        if (withConstants_) ReleaseGameConstants();
        DestroyGameContext();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        ReleaseUnitTypeData();
    }

  private:
    bool withConstants_;
    DemoDataScope demo_;
};

}  // namespace tessera::testing
