// Every sound name the program and the demo data name resolves to a definition of the sound
// tables: the names the code plays (interface, menus, lobby, minimap, items, units' deaths and
// dismissals, combat hits, the screens' and campaigns' ambience) and those the data gives (unit
// types' sound sets with every response and their deaths, abilities' sounds, destructables'
// deaths, weather, labels, the order errors' sounds).
#include <gtest/gtest.h>

#include "demo_map_fixture.h"

#include <set>
#include <string>
#include <vector>

#include "base/game_text.h"
#include "entry/sound_hooks.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "objectdata/object_data_table.h"
#include "objectdata/type_ui_records.h"
#include "objectdata/unit_data_table.h"
#include "objectdata/weather_data_table.h"
#include "sim/units/types/unit_names.h"
#include "sound/sound_plays.h"
#include "sound/sound_tables.h"
#include "ui/frontend/campaign/campaign_missions.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/lan/lan_names.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/command/command_names.h"
#include "ui/game/minimap/minimap_names.h"

namespace tessera {
namespace {

class DemoSoundNamesTest : public testing::DemoMapTest {
  public:
    // Each name with where it comes from.
    void Use(const std::string& name, const std::string& from) {
        if (!name.empty()) used_.push_back({name, from});
    }

  protected:
    void SetUp() override {
        DemoMapTest::SetUp();
        ResetSoundTables();
        LoadSoundData();
    }
    void TearDown() override {
        ResetSoundTables();
        DestroyTypeUIRecords();
        DemoMapTest::TearDown();
    }

    // The column's text of every row of an object table.
    template <typename Table>
    void UseColumn(const Table* const table, const char* const column, const std::string& what) {
        ASSERT_NE(table, nullptr) << what;
        for (int row = 0; row < table->GetRowCount(); ++row) {
            const TypeCode code = table->GetCodeAt(row);
            char text[260] = "";
            table->GetStringFieldByName(code, column, text, sizeof text, -1);
            // The tables' marks of no sound.
            if (text[0] != '-' && text[0] != '_') Use(text, what + " " + Code(code));
        }
    }

    static std::string Code(const TypeCode code) {
        char text[kTypeCodeTextSize] = "";
        CodeToString(code, text);
        return text;
    }

    struct NameUse {
        std::string name;
        std::string from;
    };
    std::vector<NameUse> used_;
};

TEST_F(DemoSoundNamesTest, EveryNameTheCodeAndTheDataPlayHasADefinition) {
    // The code's own names.
    for (int n = 0; n < kInterfaceSoundCount; ++n) Use(InterfaceSoundName(n), "interface sound");
    Use(SoundCheckBoxFrame::kToggleSound, "the front end's sound check box");
    Use(lan_names::kCountdownSound, "the lobby's countdown");
    Use(command_names::kMenuOpenSound, "the in-game menu");
    Use(minimap_names::kPingSound, "the minimap's pings");
    Use(unit_names::kDismissSoundName, "a dismissed unit");
    Use(kItemPickUpSound, "an item picked up");
    Use(kItemDropSound, "an item dropped");
    Use(UnitDeathSoundName(""), "the death of a unit without a sound set");
    // The game's hits play the weapons' sounds on flesh (src/entry/sound_hooks.cpp).
    for (int weapon = 0; weapon < kCombatWeaponCount; ++weapon) Use(CombatSoundName(weapon, 0), "a hit");
    // Kept in the files that play them: chat lines and upkeep notices (ui/game/game_ui.cpp), a
    // signal and a placement's click (signal_mode.cpp, placement_mode.cpp).
    for (const char* const name : {"InterfaceChime", "UpkeepNotice", "InterfaceClick"})
        Use(name, "the interface");
    for (std::int32_t row = 0; row < 64; ++row) {
        if (const ScreenAudioRow* const audio = GetScreenAudioRow(row);
            audio != nullptr && audio->ambience != nullptr)
            Use(audio->ambience, "the ambience of screen row " + std::to_string(row));
    }
    for (const char* const ambience : frontend::campaign_keys::kAmbiences)
        Use(ambience, "a campaign's ambience");

    // The data's names.
    std::set<std::string> soundSets;
    const UnitDataTable* const units = GetUnitDataTable();
    ASSERT_NE(units, nullptr);
    for (int row = 0; row < units->GetRowCount(); ++row) {
        const TypeCode code = units->GetCodeAt(row);
        char set[260] = "";
        units->GetStringFieldByName(code, unit_names::kUiSoundSetColumn, set, sizeof set, -1);
        if (set[0] != '\0') soundSets.insert(set);
    }
    EXPECT_FALSE(soundSets.empty()) << "the demo's unit types speak";
    for (const std::string& set : soundSets) {
        for (int kind = 0; kind < kUnitResponseKinds; ++kind)
            Use(UnitResponseSoundName(set.c_str(), kind), "sound set " + set);
        Use(UnitDeathSoundName(set.c_str()), "sound set " + set);
    }
    const ObjectDataTable* const abilities = GetAbilityDataTable();
    ASSERT_NE(abilities, nullptr);
    for (int row = 0; row < abilities->GetRowCount(); ++row) {
        const TypeCode code = abilities->GetCodeAt(row);
        const AbilityUIRecord* const record = GetAbilityUIRecord(code);
        if (record == nullptr) continue;
        for (const char* const name : {record->soundName, record->sound}) {
            if (name != nullptr) Use(name, "ability " + Code(code));
        }
    }
    UseColumn(GetDestructableDataTable(), "deathSound", "destructable");
    const WeatherDataTable* const weather = GetWeatherDataTable();
    ASSERT_NE(weather, nullptr);
    for (int row = 0; row < weather->GetRowCount(); ++row) {
        char name[260] = "";
        weather->GetSoundName(weather->GetCodeAt(row), name, sizeof name);
        // The weather's own mark of no sound.
        if (name[0] != '-') Use(name, "weather " + Code(weather->GetCodeAt(row)));
    }
    for (const auto* const node : GetSoundTables().labels)
        Use(node->value.definitionName, "label " + Code(node->Key()));
    struct ErrorSounds {
        DemoSoundNamesTest* test;
    } errors{this};
    StringTable::ForEachKey(
        "OrderErrorSounds",
        [](const char* key, const char*, void* user) {
            auto* const self = static_cast<ErrorSounds*>(user)->test;
            for (int n = 0; n < StringTable::CountValues("OrderErrorSounds", key); ++n) {
                char name[260] = "";
                StringTable::GetText("OrderErrorSounds", key, name, sizeof name, n);
                self->Use(name, std::string("order error ") + key);
            }
        },
        &errors);

    ASSERT_GT(used_.size(), 100u);
    for (const NameUse& use : used_) {
        EXPECT_NE(FindSoundDefinition(use.name.c_str(), nullptr, true), nullptr)
            << use.name << " (" << use.from << ") has no definition";
    }
}

}  // namespace
}  // namespace tessera
