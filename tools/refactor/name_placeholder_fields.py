#!/usr/bin/env python3
"""Gives placeholder field names (weaponRealA, baseIntB, value1, float4 ...) the names of what
they hold. Each rule renames whole words, in every tracked source file or only in the files its
scope names; a run over a tree already renamed changes nothing, so the script can be run again
after other work is merged. Run from the repository's root: tools/refactor/name_placeholder_fields.py

Saved bytes do not move: only names change, never the order or the width of a field.
"""

import re
import subprocess
import sys

# Where the rules apply: the sources, tests, fuzz targets, benchmarks and the developers' notes.
ROOTS = ["src", "tests", "fuzz", "bench", "docs"]
SUFFIXES = (".h", ".cpp", ".md")

# The weapon fields of a unit type, named by the weapon columns they are read from; the type
# cache's accessors (GetUnitType<Name>) follow from its field list.
WEAPON = [
    ("spillCount", "weaponIntD"),
    ("cooldown", "weaponRealA"),
    ("damagePoint", "weaponRealB"),
    ("backswing", "weaponRealC"),
    ("missileSpeed", "weaponRealE"),
    ("spillRadius", "weaponRealF"),
    ("areaFullRadius", "weaponRealG"),
    ("areaMediumRadius", "weaponRealH"),
    ("areaSmallRadius", "weaponRealI"),
    ("areaMediumFactor", "weaponRealJ"),
    ("areaSmallFactor", "weaponRealK"),
    ("spillDistance", "weaponRealL"),
    # The base and balance table fields of a unit type, by their columns.
    ("collisionScale", "baseRealC"),
    ("priority", "baseIntA"),
    ("turnRate", "baseRealE"),
    ("stockMax", "baseIntB"),
    ("stockRegen", "stockRealA"),
    ("stockInitial", "stockRealB"),
]


def capitalised(name):
    return name[0].upper() + name[1:]


GLOBAL = []
for new, old in WEAPON:
    GLOBAL += [(old, new), (capitalised(old), capitalised(new)), ("GetUnitType" + capitalised(old),
               "GetUnitType" + capitalised(new)), ("k" + capitalised(old), "k" + capitalised(new))]

GLOBAL += [
    # Names of a flag's number that say what the flag does: a structure that is being upgraded,
    # a model instance whose animation advances with the shared clock.
    ("kUnitFlagSecondStructureState", "kUnitFlagUpgrading"),
    ("IsStructureWithFlag4000000", "IsStructureUpgrading"),
    ("SetFlag40000", "SetSharedAdvance"),
    # The fog's constants: where it starts and ends and how dense it is.
    ("GetFogValueA", "GetFogStart"),
    ("GetFogValueB", "GetFogEnd"),
    ("GetFogValueC", "GetFogDensity"),
    ("kFogValueAKey", "kFogStartKey"),
    ("kFogValueBKey", "kFogEndKey"),
    ("kFogValueCKey", "kFogDensityKey"),
    # An upgrade's level-scaled integers: its gold cost, lumber cost and research time.
    ("GetUpgradeBaseA", "GetUpgradeGoldBase"),
    ("GetUpgradeStepA", "GetUpgradeGoldStep"),
    ("GetUpgradeValueA", "GetUpgradeGoldCost"),
    ("GetUpgradeBaseB", "GetUpgradeLumberBase"),
    ("GetUpgradeStepB", "GetUpgradeLumberStep"),
    ("GetUpgradeValueB", "GetUpgradeLumberCost"),
    ("GetUpgradeBaseC", "GetUpgradeTimeBase"),
    ("GetUpgradeStepC", "GetUpgradeTimeStep"),
    ("GetUpgradeValueC", "GetUpgradeResearchTime"),
    # The sight blocker flag of the unit's start data.
    ("baseInt2", "sightBlocked"),
    ("kBaseInt2Column", "kSightBlockedColumn"),
    # A ghost's flags by the widget flags they copy: the unit was a passive one (a structure given
    # to the neutral passive player), the destructable showed its alternative texture.
    ("kFlagUnit40000", "kFlagPassiveUnit"),
    ("kFlagAgent100", "kFlagAltTexture"),
    # The creation option that makes a unit under construction (its unit flag 0x2000000).
    ("kCreateFlag2000000", "kCreateUnderConstruction"),
    # The ability interface record's button places, hot key lists and text lookups, by the keys
    # that fill them (its texts and values, whose names recur elsewhere, are scoped below).
    ("altButtonPos", "offButtonPos"),
    ("thirdButtonPos", "researchButtonPos"),
    ("intList2", "offHotkeys"),
    ("intList3", "researchHotkeys"),
    ("AbilityUI::GetText1", "AbilityUI::GetButtonArt"),
    ("AbilityUI::GetText2", "AbilityUI::GetActiveArt"),
    ("AbilityUI::GetText6", "AbilityUI::GetTargetAttach"),
    # The unit creation record's first widget value: the type's turn rate, handed to the widget.
    ("widgetRealA", "widgetTurnRate"),
]

# The type interface record's fields, by the keys and interface columns that fill them (the
# ability record's notes name its own text lists alike).
TYPE_UI_EXCEPT = ["src/objectdata/object_data_names.h"]
TYPE_UI = [
    ("float1", "selectionHeight"),
    ("float2", "walkAnimSpeed"),
    ("float3", "runAnimSpeed"),
    ("float4", "elevationPoints"),
    ("float5", "maxPitch"),
    ("word1", "blendMode"),
    ("word2", "typeClass"),
    ("flag1", "isBuilding"),
    ("flag2", "hiddenOnMinimap"),
    ("SetFlag1", "MarkBuilding"),
    ("SetFlag2", "MarkHiddenOnMinimap"),
    ("int1", "sortPriority"),
    ("int2", "subPriority"),
    ("pair1", "projectileSpeedAndArc"),
    ("pair2", "launchOffset"),
    ("realList1", "radiusList"),
    ("realList2", "elevationList"),
    ("textList1", "missileList"),
    ("textList2", "specialArt"),
    ("textList3", "portraits"),
    ("textList4", "effectArt"),
    ("textList5", "soundList"),
    ("textList6", "upgradeArt"),
    ("textList7", "requiresText"),
    ("textList8", "dependsText"),
    ("tagList1", "extraTags"),
    ("tagList2", "attachmentTags"),
    ("codeList", "requiredCodes"),
    ("SetText2", "SetSplat"),
    ("SetText3", "SetTargetArt"),
    ("SetText4", "SetMissileArt"),
]

# Rules that hold in some files only: the name is a placeholder there and something else
# elsewhere.
SAVED_GAME = ["src/ui/frontend/saves/", "src/ui/frontend/start/provider_game_start.cpp",
              "fuzz/fuzz_saved_game_header.cpp", "tests/game_menus_cross_test.cpp"]
VALUE_ORDER = ["src/sim/units/orders/", "src/sim/abilities/classes/construction/ability_arev_hero_revival.cpp",
               "src/sim/abilities/classes/construction/ability_atrn_train_units.cpp"]
UNIT_EVENTS = ["src/sim/units/events/"]
ATTACK = ["src/sim/abilities/base/attack_", "src/sim/abilities/base/projectiles", "tests/attack_"]
GAME_DESCRIPTION = ["src/ui/frontend/", "tests/saved_game_road_cross_test.cpp"]
AREA_RECORD = ["src/sim/units/records/area_record.h", "src/sim/abilities/classes/abilities/small_records_test.cpp"]
TYPE_UI_TEXTS = ["src/objectdata/profile_store_test.cpp", "src/sim/abilities/base/attack_missiles.cpp",
                 "src/sim/abilities/base/buff_bbar.cpp", "src/sim/units/lifecycle/unit_type_change_test.cpp",
                 "src/sim/units/types/unit_type_interface_test.cpp", "src/sim/units/visuals/unit_shadow_test.cpp",
                 "src/sim/units/visuals/unit_visuals.cpp", "src/sim/units/widgets/widget_ghost.cpp"]
LEVEL_VALUES = ["src/objectdata/ability_data_row.h"]
MOVING_POINT = ["src/object/moving_point_ref."]
ABILITY_UI = ["src/objectdata/type_ui_records.", "src/objectdata/profile_store_test.cpp",
              "src/ui/game/command/ability_order_button.cpp"]
SCOPED = [
    # The saved game's header: the game time it was saved at, the map's check value, the value a
    # network start from the file passes on, and a word nothing reads.
    ("value1", "gameTime", SAVED_GAME),
    ("value2", "mapCheckValue", SAVED_GAME),
    ("value3", "networkStartValue", SAVED_GAME),
    ("value4", "unusedValue", SAVED_GAME),
    ("value1_", "gameTime_", SAVED_GAME),
    ("value2_", "mapCheckValue_", SAVED_GAME),
    ("value3_", "networkStartValue_", SAVED_GAME),
    ("value4_", "unusedValue_", SAVED_GAME),
    # The order a command gives with two values: the command's byte and its word.
    ("value1", "commandByte", VALUE_ORDER),
    ("value2", "commandWord", VALUE_ORDER),
    # A hero skill event carries the skill's level beside its code.
    ("value2", "level", UNIT_EVENTS),
    ("dataValue2", "skillLevel", UNIT_EVENTS),
    ("kValue2", "kLevel", UNIT_EVENTS),
    # A line or bouncing missile's spill: how far it carries on and the radius it strikes in.
    ("lineValueA", "spillDistance", ATTACK),
    ("lineValueB", "spillRadius", ATTACK),
    ("lineA", "spillDistance", ATTACK),
    ("lineB", "spillRadius", ATTACK),
    # A game description's map facts: the playable width and height.
    ("mapValue1", "mapPlayableWidth", GAME_DESCRIPTION),
    ("mapValue2", "mapPlayableHeight", GAME_DESCRIPTION),
    # An area record's saved fields: the full, medium and small radius, the medium and small factor.
    ("areaRealA", "areaFullRadius", AREA_RECORD),
    ("areaRealB", "areaMediumRadius", AREA_RECORD),
    ("areaRealC", "areaSmallRadius", AREA_RECORD),
    ("areaRealD", "areaMediumFactor", AREA_RECORD),
    ("areaRealE", "areaSmallFactor", AREA_RECORD),
    # The type interface record's texts where no ability record's text is read (the record's own
    # files were renamed by hand: the ability record keeps text1..8 beside it).
    ("text1", "displayName", TYPE_UI_TEXTS),
    ("text2", "splat", TYPE_UI_TEXTS),
    ("text3", "targetArt", TYPE_UI_TEXTS),
    ("text4", "missileArt", TYPE_UI_TEXTS),
    # The value a data row gives at level 1, at level 2 and from level 3 on.
    ("value1", "atLevel1", LEVEL_VALUES),
    ("value2", "atLevel2", LEVEL_VALUES),
    ("value3", "fromLevel3", LEVEL_VALUES),
    # The values the owner of a walk hears with the arrival and the reached events.
    ("value1", "arrivedValue", MOVING_POINT),
    ("value2", "reachedValue", MOVING_POINT),
    # The ability interface record's texts and values, by the keys that fill them.
    ("text1", "buttonArt", ABILITY_UI),
    ("text2", "activeArt", ABILITY_UI),
    ("text3", "offIcon", ABILITY_UI),
    ("text4", "researchArt", ABILITY_UI),
    ("text5", "casterAttach", ABILITY_UI),
    ("text6", "targetAttach", ABILITY_UI),
    ("text7", "areaArt", ABILITY_UI),
    ("text8", "lightningArt", ABILITY_UI),
    ("real1", "radius", ABILITY_UI),
    ("real2", "elevation", ABILITY_UI),
    ("GetText1", "GetButtonArt", ABILITY_UI),
    ("GetText2", "GetActiveArt", ABILITY_UI),
    ("GetText6", "GetTargetAttach", ABILITY_UI),
]


def tracked_files():
    out = subprocess.run(["git", "ls-files", "--"] + ROOTS, check=True, capture_output=True, text=True).stdout
    return [p for p in out.splitlines() if p.endswith(SUFFIXES) and not p.startswith("tools/refactor/")]


def compile_rules(rules):
    return [(re.compile(r"\b" + re.escape(old) + r"\b"), new) for old, new in rules]


def main():
    global_rules = compile_rules(GLOBAL)
    type_ui_rules = compile_rules(TYPE_UI)
    scoped_rules = [(re.compile(r"\b" + re.escape(old) + r"\b"), new, scope) for old, new, scope in SCOPED]
    changed = 0
    for path in tracked_files():
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new_text = text
        for pattern, new in global_rules:
            new_text = pattern.sub(new, new_text)
        if not any(path.startswith(s) for s in TYPE_UI_EXCEPT):
            for pattern, new in type_ui_rules:
                new_text = pattern.sub(new, new_text)
        for pattern, new, scope in scoped_rules:
            if any(path.startswith(s) for s in scope):
                new_text = pattern.sub(new, new_text)
        if new_text != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new_text)
            changed += 1
    print(f"{changed} files changed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
