// The map script of small maps made for the purpose: each compared with its golden script and
// compiled with the base scripts; the rules the goldens show are asserted on their own as well.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/script_writer/map_script_source.h"
#include "editor/script_writer/script_output.h"
#include "editor/script_writer/script_writer.h"
#include "editor/script_writer/script_writer_test_fixture.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

// Builds small map sources in memory, runs the writer on them and checks the script that comes
// out. OnePlayerSource gives the smallest map, and the larger tests replace or extend parts of it
// before writing. Most tests compare the whole text with a golden script, which also compiles it,
// and then search the text for single statements so that a failure names the rule that broke.
// Counting a statement's occurrences shows that nothing is written twice or for the wrong object.
// The last test calls the text helpers directly and needs no fixture.
MapPlayer Player(const std::int32_t number, const std::int32_t type, const std::int32_t race) {
    MapPlayer player;
    player.number = number;
    player.type = type;
    player.race = race;
    // The shown name counts from 1, so player 0 is "Player 1".
    std::snprintf(player.name, sizeof player.name, "Player %d", number + 1);
    // Each number gets its own start, 256 apart: player 0 at -512, player 2 at 0, player 6 at
    // 1024.
    player.startX = -512.0f + 256.0f * static_cast<float>(number);
    player.startY = 256.0f;
    return player;
}

// The mask has one bit for each player number: 0x7 is players 0 to 2, 0x60 players 5 and 6.
MapForce Force(const std::uint32_t flags, const std::uint32_t mask, const char* name) {
    MapForce force;
    force.flags = flags;
    force.playerMask = mask;
    std::snprintf(force.name, sizeof force.name, "%s", name);
    return force;
}

MapScriptSource OnePlayerSource() {
    MapScriptSource source;
    // Quotes, a carriage return with a line feed, and a backslash in one name, so a single
    // statement shows each rule of the escaping.
    source.mapName = "Quiet \"Fields\"\r\nof C:\\maps";
    source.author = "A map maker";
    std::snprintf(source.info.description, sizeof source.info.description, "Two lines\nof text");
    source.info.tilesetLetter = 'L';
    // Four different margins, so that a margin applied to the wrong side changes the expected
    // camera bounds.
    source.info.marginLeft = 2;
    source.info.marginRight = 3;
    source.info.marginBottom = 1;
    source.info.marginTop = 4;
    // The initialisers run y before x: the bounds expected in the first test have -2048 as the
    // left edge and -1024 as the bottom one.
    source.bounds = WorldRect{-1024.0f, -2048.0f, 1024.0f, 2048.0f};
    source.info.players = {Player(0, 1, 1)};
    source.info.forces = {Force(0, 0x1, "Force 1")};
    return source;
}

ScriptPlacedObject Placed(const char* code, const std::int32_t id, const std::int16_t owner, const float x,
                          const float y) {
    ScriptPlacedObject object;
    object.key.code = CodeFromString(code);
    object.key.x = x;
    object.key.y = y;
    // A quarter turn, in radians.
    object.key.facing = 3.14159265f / 2.0f;
    object.key.scaleX = 1.0f;
    object.id = id;
    object.index = id;
    object.settings.owner = owner;
    // The kind follows from the code, and an item also gets its flag, so a test only has to give
    // the code.
    object.kind = GetPlacedCodeKind(object.key.code);
    if (object.kind == kPlacedItemKind) object.flags |= kPlacedItem;
    object.globalName = FormatUnitGlobalName(object.key.code, id);
    return object;
}

class ScriptWriterGoldenTest : public testing_support::ScriptWriterTest {};

TEST_F(ScriptWriterGoldenTest, AMapWithOnlyAPlayerLeavesTheEmptySectionsOutAndEscapesItsTexts) {
    const MapScriptSource source = OnePlayerSource();
    const std::string script = ScriptWriter(source).WriteText();
    ExpectGolden(script, "one_player");
    // The literal is escaped twice, once for C++ and once for the script. In the script the name
    // reads Quiet \"Fields\"\nof C:\\maps, with the carriage return gone.
    EXPECT_NE(script.find("do SetMapName(\"Quiet \\\"Fields\\\"\\nof C:\\\\maps\")\r\n"), std::string::npos);
    // The camera bounds: each edge moved inwards by its margin.
    EXPECT_NE(
        script.find("do SetCameraBounds(-2048.0 + 256.0, -1024.0 + 128.0, 2048.0 - 384.0, 1024.0 - 512.0, "
                    "-2048.0 + 256.0, 1024.0 - 512.0, 2048.0 - 384.0, -1024.0 + 128.0)"),
        std::string::npos);
    // The names are searched for in the whole text, so neither the function nor a call to it from
    // main may appear.
    for (const char* absent :
         {"InitSounds", "CreateRegions", "CreateCameras", "InitUpgrades", "InitTechTree", "InitRandomGroups",
          "CreateAllDestructables", "CreateAllItems", "CreateAllUnits", "InitCustomTriggers",
          "RunInitializationTriggers", "InitAllyPriorities"})
        EXPECT_EQ(script.find(absent), std::string::npos) << absent;
    // The map library always starts; the globals always get their (here empty) function.
    EXPECT_NE(script.find("    do StartMapLibrary()\r\n    do InitGlobals()\r\n\r\nend routine"),
              std::string::npos);
    EXPECT_NE(script.find("shared\r\nend shared\r\n\r\nroutine InitGlobals()\r\nend routine"),
              std::string::npos);
    EXPECT_NE(script.find("do SetGameType(GameTypeCustom)"), std::string::npos) << "one user player";
}

TEST_F(ScriptWriterGoldenTest, PlayersForcesAndAvailabilityBecomeSlotsTeamsAlliancesAndLimits) {
    MapScriptSource source = OnePlayerSource();
    source.mapName = "Three Allies";
    // Listed out of number order: the slots are set up by number.
    source.info.players = {Player(2, 1, 3), Player(0, 1, 1), Player(1, 1, 2), Player(5, 2, 4),
                           Player(6, 4, 9)};
    // Entry 1 of the list is player 0. This position is also its start number, which is why the
    // start statements expected below say 1.
    source.info.players[1].flags = 0x1;
    // Player 0 prefers player 1 (near) and player 2 (far), and names itself.
    source.info.players[1].nearPlayerMask = 0x3;
    // Bit 2 is player 2. The near mask 0x3 above covers players 0 and 1, so player 0's own bit is
    // among them.
    source.info.players[1].ringPlayerMask = 0x4;
    // Mask 0x200 is player 9, who is not in the list, so the middle force has nobody present.
    source.info.forces = {Force(0x21, 0x7, "The Allies"), Force(0x1, 0x200, "Nobody"),
                          Force(0x8 | 0x2, 0x60, "The Others")};
    // This flag sends WriteConfigFunction to the force function and past the slot loop.
    source.info.flags = 0x40;
    // Two lowest-level records (3, then 1) and two highest-level records (0, then 2) of one code.
    source.info.codeListA = {{0x1, CodeFromString("Rhme"), 3, 0},
                             {0x1, CodeFromString("Rhme"), 1, 0},
                             {0x1, CodeFromString("Rhme"), 0, 2},
                             {0x1, CodeFromString("Rhme"), 2, 2},
                             {0x1, CodeFromString("Rhme"), 7, 1}};
    // Two codes for player 1 only, the second one beginning with A.
    source.info.codeListB = {{0x2, CodeFromString("hfoo")}, {0x2, CodeFromString("AHbz")}};
    const std::string script = ScriptWriter(source).WriteText();
    ExpectGolden(script, "forces");

    // 3 players with 0x1 and 0x20: 2 x 6 ordered pairs; the other force's two add 2 more for 0x8.
    EXPECT_EQ(CountLines(script, "do SetPlayerAlliance(PlayerOf(") -
                  CountLines(script, ", AllianceRescuable, true)"),
              14);
    // Players 0, 1 and 2 give 3 x 2 = 6 ordered pairs, one statement for each direction.
    EXPECT_EQ(CountLines(script, ", AlliancePassive, true)"), 6);
    EXPECT_EQ(CountLines(script, ", AllianceSharedAdvancedControl, true)"), 6);
    // Player 6 has type 4, the rescuable controller, and there are three users, players 0 to 2.
    EXPECT_EQ(CountLines(script, ", AllianceRescuable, true)"), 3) << "rescuable by each user";
    // The force without present players still counts: the last force is team 2.
    EXPECT_NE(script.find("do SetPlayerTeam(PlayerOf(5), 2)"), std::string::npos);
    EXPECT_EQ(script.find("Force: Nobody"), std::string::npos);
    // The four records of kinds 0 and 2 end in one limit line and one level line, not in a line
    // for each record.
    EXPECT_EQ(CountLines(script, "do SetObjectLimit(PlayerOf(0), 'Rhme', 1)"), 1);
    EXPECT_EQ(CountLines(script, "do SetUpgradeLevel(PlayerOf(0), 'Rhme', 3)"), 1);
    EXPECT_EQ(CountLines(script, "'Rhme'"), 2) << "kind 1 is not a level record";
    // Player 0's own bit counts (2 + itself) but has no priority of its own.
    EXPECT_NE(script.find("do SetStartPriorityCount(1, 3)"), std::string::npos);
    // Only players 1 and 2 are left once player 0 itself is passed over.
    EXPECT_EQ(CountLines(script, "do SetStartPriority(1, "), 2);
    // Three entries have type 1, more than the one user that would keep the map custom.
    EXPECT_NE(script.find("do SetGameType(GameTypeMelee)"), std::string::npos);
    EXPECT_NE(script.find("do ForcePlayerStartLocation(PlayerOf(0), 1)"), std::string::npos);
    EXPECT_NE(script.find("    do InitCustomTeams()\r\n"), std::string::npos)
        << "flag 0x40: the teams are set";
    EXPECT_EQ(script.find("do SetUpSlot("), std::string::npos);
}

TEST_F(ScriptWriterGoldenTest, WithoutTeamFlagEveryPresentSlotIsSetUpInNumberOrder) {
    MapScriptSource source = OnePlayerSource();
    // Listed as 4, 0, 11 so that list order and number order differ. Number 11 is the last one the
    // slot loop reaches.
    source.info.players = {Player(4, 2, 1), Player(0, 1, 1), Player(11, 1, 2)};
    const std::string script = ScriptWriter(source).WriteText();
    const std::size_t first = script.find("do SetUpSlot(PlayerOf(0), ControllerUser)");
    const std::size_t second = script.find("do SetUpSlot(PlayerOf(4), ControllerComputer)");
    const std::size_t third = script.find("do SetUpSlot(PlayerOf(11), ControllerUser)");
    // Only the third position needs its own check. A missing text gives npos, the largest value of
    // its type, so the comparisons below fail by themselves if the first or second is absent.
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // The closing bracket and line end before the call mean that it directly follows another
    // statement.
    EXPECT_NE(script.find(")\r\n    do FinishSlots()\r\n", third), std::string::npos);
}

TEST_F(ScriptWriterGoldenTest, PlacedObjectsRegionsCamerasAndSoundsAreMadeByScript) {
    MapScriptSource source = OnePlayerSource();
    source.mapName = "Objects";
    source.info.players = {Player(0, 1, 1), Player(3, 2, 2)};
    RandomGroup group;
    group.id = 7;
    std::snprintf(group.name, sizeof group.name, "Guards");
    group.columnCount = 2;
    // The weights 60 and 40 fill the hundred, so this group needs no remainder. The 0 in the
    // second column is an entry for nothing.
    group.rows = {{60, {CodeFromString("nwlf"), CodeFromString("ihpt")}}, {40, {CodeFromString("nspd"), 0}}};
    RandomGroup emptyGroup;
    // Group variables are numbered by position, not by id: 7 becomes gg_rg_000 and 8 becomes
    // gg_rg_001.
    emptyGroup.id = 8;
    source.info.randomGroups = {group, emptyGroup};

    // Player 3's units in the layer as 9 then 4; the script makes 4 first.
    source.units.push_back(Placed("kfot", 9, 3, 100.0f, 200.0f));
    source.units.push_back(Placed("kfot", 4, 3, 300.0f, 200.0f));
    ScriptPlacedObject wolf = Placed("nwlf", 5, 12, -300.0f, 0.0f);
    // The first set's chances add up to 40 + 20 = 60; the second set is empty.
    wolf.settings.dropSets = {{{CodeFromString("ihpt"), 40}, {CodeFromString("imnp"), 20}}, {}};
    source.units.push_back(wolf);
    ScriptPlacedObject guard = Placed("uDNR", 6, 12, -400.0f, 0.0f);
    guard.settings.randomKind = 1;
    // Id 7 is the first group and the column is 0, which leads to the expected gg_rg_000[0].
    guard.settings.randomGroup = 7;
    guard.settings.randomColumn = 0;
    source.units.push_back(guard);
    ScriptPlacedObject lost = Placed("uDNR", 8, 12, -500.0f, 0.0f);
    lost.settings.randomKind = 1;
    // No group has this id, so the choice has to fall back to nothing.
    lost.settings.randomGroup = 99;
    source.units.push_back(lost);
    source.units.push_back(Placed("ihpt", 10, 15, 0.0f, -100.0f));

    // Destructables: one without a name the script can form, one named but unused, one outside.
    ScriptPlacedObject crate = Placed("LTcr", 0, 0, 50.0f, 50.0f);
    crate.flags = kPlacedItem;
    crate.globalName.clear();
    ScriptPlacedObject named = crate;
    named.globalName = "gg_dest_LTcr_0001";
    ScriptPlacedObject outside = crate;
    // Far outside the map, whose bounds reach no further than 2048.
    outside.key.x = 5000.0f;
    source.doodads = {named, crate, outside};

    ScriptRegion den;
    den.globalName = "gg_rct_Wolf_Den";
    den.rect = WorldRect{-256.0f, -512.0f, 256.0f, 0.0f};
    den.weather = CodeFromString("RAhr");
    source.regions = {den};
    ScriptCamera camera;
    camera.globalName = "gg_cam_Overlook";
    // The first two values are the target and the next seven the camera fields, so each camera
    // gets seven field calls.
    camera.values = {100.0f, 200.0f, 1650.0f, 5000.0f, 304.0f, 70.0f, 0.0f, 90.0f, 0.0f, 0.0f};
    // A second camera shows that the field calls are written for each camera under its own name.
    source.cameras = {camera, camera};
    source.cameras[1].globalName = "gg_cam_Den";
    ScriptSound chime;
    chime.globalName = "gg_snd_Chime";
    chime.file = "sound\\tones\\chime.wav";
    chime.flags = kScriptSoundPositional;
    ScriptSound music = chime;
    music.globalName = "gg_snd_Theme";
    // The flag is replaced, not added: the theme keeps the chime's file but is music alone.
    music.flags = kScriptSoundMusic;
    source.sounds = {chime, music};

    const std::string script = ScriptWriter(source).WriteText();
    ExpectGolden(script, "objects");

    // A drop set of 60 gets the rest as nothing; the empty set is not a drop set of its own.
    EXPECT_NE(script.find("do DistributionAdd(DistributionNothing, 40)"), std::string::npos);
    // The empty set gets a heading of its own too, and its whole hundred goes to nothing.
    EXPECT_EQ(CountLines(script, "// Item set"), 2);
    EXPECT_EQ(CountLines(script, "do DistributionAdd(DistributionNothing, 100)"), 1) << "the empty set";
    // The two share code and owner and differ in x: id 4 stands at 300 and id 9 at 100, so the
    // order here is the order of their ids.
    EXPECT_LT(script.find("'kfot', 300.0"), script.find("'kfot', 100.0"));
    EXPECT_NE(script.find("set unitCode = gg_rg_000[0]"), std::string::npos);
    EXPECT_NE(script.find("set unitCode = DistributionNothing"), std::string::npos) << "the group is gone";
    EXPECT_EQ(CountLines(script, "do MakeDestructable("), 1) << "only the nameless one inside the bounds";
    // Fields 2 to 8 make seven calls; the other camera's calls carry its own name and are not
    // counted.
    EXPECT_EQ(CountLines(script, "do SetCameraField(gg_cam_Den, "), 7);
    EXPECT_EQ(CountLines(script, "    // Music gg_snd_Theme: "), 1) << "music: one line";
    EXPECT_EQ(CountLines(script, "(gg_snd_Theme"), 0) << "and no native";
    EXPECT_EQ(CountLines(script, "gg_rg_001"), 1) << "a group without rows is declared, not filled";
    for (const char* called : {"InitSounds", "CreateRegions", "CreateCameras", "InitRandomGroups",
                               "CreateAllDestructables", "CreateAllItems", "CreateAllUnits"})
        EXPECT_NE(script.find(std::string("    do ") + called + "()\r\n"), std::string::npos) << called;
}

TEST(ScriptTextTest, EscapingDropsCarriageReturnsAndMarksLineFeedsBackslashesAndQuotes) {
    // The percent sign passes through unchanged, since only carriage returns, line feeds,
    // backslashes and quotes are treated specially.
    EXPECT_EQ(EscapeScriptText("a\r\nb\\c\"d%s"), "a\\nb\\\\c\\\"d%s");
    // Each of the 300 quotes gains a backslash, which makes 600 characters.
    EXPECT_EQ(EscapeScriptText(std::string(300, '"')).size(), 600u) << "never cut";
    EXPECT_EQ(ScriptWriter::FormatPlacedCode(0), "DistributionNothing");
    // Race 9 is outside 1 to 5 and takes the table's last entry.
    EXPECT_EQ(ScriptWriter::GetRaceText(9), std::string("RaceAny"));
    EXPECT_EQ(ScriptWriter::GetControllerText(3), std::string("ControllerNeutral"));
}

}  // namespace
}  // namespace tessera
