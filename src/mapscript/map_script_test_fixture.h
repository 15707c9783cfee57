#pragma once
// A running game with a map script of the test's own text, compiled after the base scripts of the
// demo data against the game's natives, its main routine run; steps advance the first clock and
// the script as the simulation step does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/game_context.h"
#include "game/game.h"
#include "mapscript/map_script_classes.h"
#include "mapscript/map_script_runner.h"
#include "mapscript/map_script_start.h"
#include "object/classes/agent_class_table.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "script/script_context.h"
#include "script/script_program.h"

namespace tessera::testing {

class MapScriptTest : public ::testing::Test {
  protected:
    static constexpr Real kSlice = 0.025f;
    // The map script's own classes are the only ones these tests make.
    static inline const ClassBindingList kClassLists[] = {MapScriptClassBindings()};

    void SetUp() override {
        const char* const source = std::getenv("TESSERA_SOURCE_DIR");
        const std::string data = std::string(source != nullptr ? source : ".") + "/data/base";
        ASSERT_TRUE(platform::support::OpenArchive(data.c_str(), 0, 0, &archive_));
        ASSERT_NE(CreateGameContext(), nullptr);
        ASSERT_TRUE(BindAgentClasses(kClassLists)) << ClassBindingFault();
        CreateTypeRegistry();
        RegisterAgentClasses();
        game_ = StartGame();
        ASSERT_NE(game_, nullptr);
    }
    void TearDown() override {
        EndGame();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        DestroyGameContext();
        ResetMapScriptEngine();
        platform::support::CloseArchive(archive_);
    }

    // Compiles the text after the base scripts and runs its routine Main; false on errors.
    bool Run(const std::string& text) {
        program_ = CompileMapScript(text, "test.tsl");
        if (program_ == nullptr) return false;
        game_->Scripts().SetScript(program_, ScriptContext::Make(program_));
        const std::int32_t main = program_->FindRoutine("Main");
        return main > 0 && StartScriptRoutine(*game_, static_cast<std::uint32_t>(main));
    }
    void Step(const int steps = 1) {
        for (int n = 0; n < steps; ++n) {
            AdvanceFirstClock(kSlice);
            StepMapScript(*game_, kSlice);
        }
    }
    // A global of the script by name: its word, or its text.
    std::uint32_t Global(const char* name) const {
        for (std::size_t n = 0; n < program_->globals.size(); ++n)
            if (program_->globals[n].name == name)
                return game_->Scripts().Context()->Global(static_cast<std::uint32_t>(n));
        ADD_FAILURE() << "no global " << name;
        return 0;
    }
    std::string Text(const char* name) const {
        return std::string(game_->Scripts().Context()->Texts().Get(Global(name)));
    }

    Game* game_ = nullptr;
    std::shared_ptr<const ScriptProgram> program_;
    platform::support::ArchiveHandle archive_ = 0;
};

}  // namespace tessera::testing
