#pragma once
// A single-player game on the demo map started as the program starts one (StartSinglePlayerGame:
// the loopback session, the map, the game's services), over the bundled demo data with every
// class bound. Frames run the session update on a driven clock, as the host's frame loop does.

#include <gtest/gtest.h>

#include "demo_map_fixture.h"

#include <cstdint>

#include "entry/game_classes.h"
#include "entry/game_start.h"
#include "entry/layer_hooks.h"
#include "net/net_session.h"
#include "net/net_test_support.h"
#include "object/classes/agent_class_table.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/game_modules.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera::testing {

class SinglePlayerGameTest : public DemoMapTest {
  protected:
    void SetUp() override {
        DemoMapTest::SetUp();
        ReleaseUnitTypeData();
        ASSERT_TRUE(BindGameClasses()) << ClassBindingFault();
        CreateTypeRegistry();
        RegisterAgentClasses();
        // The shared modules start as at the end of the start-up: the map's placed destructables
        // become the game's.
        GameModulesInit();
        NetSessionCreate();
        InstallSessionHooks();
        FakeNowMs() = 1000;
        NetClockPort::Install(FakeNetClock());
        session_ = GetNetSession();
        ASSERT_NE(session_, nullptr);
    }
    void TearDown() override {
        EndSinglePlayerGame();
        RemoveSessionHooks();
        NetSessionDestroy();
        NetClockPort::TakeBack();
        GameModulesRelease();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        ReleaseUnitTypeData();
        DemoMapTest::TearDown();
    }

    // One frame of the host's loop: 20 ms of real time for the session.
    void Frames(const int count) {
        for (int frame = 0; frame < count; ++frame) {
            FakeNowMs() += 20;
            session_->Update(FakeNow());
        }
    }

    NetSession* session_ = nullptr;
};

}  // namespace tessera::testing
