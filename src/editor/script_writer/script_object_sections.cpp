// The placed objects' sections: the random groups as global arrays, the destructables triggers
// name, the items, the units' item drops, and the units and buildings by owner.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "editor/script_writer/script_format.h"
#include "editor/script_writer/script_texts.h"
#include "editor/script_writer/script_writer.h"
#include "editor/triggers/trigger_set.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace texts = script_texts;

namespace {

// Owners 12 and 15 get functions under fixed names in WriteUnits, while the other owners it visits
// get a name formatted from their number.
constexpr std::int32_t kHostileOwner = 12;
constexpr std::int32_t kPassiveOwner = 15;
// The two values of randomKind that WriteRandomChoice can draw for; with another value it assigns
// the placeholder for no object.
constexpr std::int32_t kRandomFromGroup = 1;
constexpr std::int32_t kRandomFromList = 2;

// Facings are held in radians and written in degrees: a facing of half pi becomes about 90 and is
// printed as 90.000 by WriteAngleArgument.
float Degrees(const float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

// Byte order of the code's four characters, as written.
bool CodeBytesLess(const ScriptPlacedObject* a, const ScriptPlacedObject* b) {
    // Comparing the text form makes the order independent of how a TypeCode packs its characters
    // into a number. Two objects of the same code are equal here, so the stable sorts that use
    // this keep them in the order they were placed.
    char x[kTypeCodeTextSize];
    char y[kTypeCodeTextSize];
    CodeToString(a->key.code, x);
    CodeToString(b->key.code, y);
    return std::memcmp(x, y, 4) < 0;
}

}  // namespace

// Returns the object's global name only while a trigger uses it. The result is empty without a
// name, without a trigger set, or when no trigger mentions the name. BeginCall takes an empty
// variable as a plain call, so callers can pass the result on unchecked.
std::string ScriptWriter::UsedGlobal(const ScriptPlacedObject& object) const {
    if (object.globalName.empty() || source_.triggers == nullptr) return {};
    return source_.triggers->IsNameUsedByTriggers(object.globalName, false) ? object.globalName
                                                                            : std::string();
}

// Writes one weighted draw: a reset, one add per pair, then the call that stores the drawn value
// in target. The reset has to come first, since several draws follow one another in the same
// script function and each must start without the entries of the last. Values go out unquoted, so
// they must already be script expressions such as a quoted code or a row number.
void ScriptWriter::WriteRandomDistribution(const std::vector<DistributionPair>& pairs,
                                           const std::string_view target) {
    out_.BeginCall(texts::kDistributionReset, 0);
    out_.EndCall();
    std::int64_t sum = 0;
    const auto add = [this](const std::string& value, const std::int64_t weight) {
        out_.BeginCall(texts::kDistributionAdd, 2);
        out_.WriteTextArgument(value, false);
        out_.WriteIntArgument(weight);
        out_.EndCall();
    };
    for (const DistributionPair& pair : pairs) {
        add(pair.value, pair.weight);
        sum += pair.weight;
    }
    // The weights are filled up to 100 with the placeholder for no object. Pairs of 60 and 30 add
    // a rest of 10, and an empty list adds a single entry of 100. From a sum of 100 upwards
    // nothing is added, and the weights count only relative to each other.
    if (pairs.empty() || sum < 100) add(texts::kNoneValue, 100 - sum);
    out_.BeginCall(texts::kDistributionChoose, 0, target);
    out_.EndCall();
}

// Writes the statements that give target its code, and every path assigns it, so the condition the
// callers write next never reads a value left from the object before. A group choice reads an
// element of the array that WriteRandomGroups fills, and a list choice makes its own draw on the
// spot.
void ScriptWriter::WriteRandomChoice(const ScriptPlacedObject& object, const std::string_view target) {
    const PlacedObjectSettings& settings = object.settings;
    const std::string noChoice = std::string(texts::kAssignmentOpening) + std::string(target) +
                                 texts::kAssignmentOperator + texts::kNoneValue;
    if (settings.randomKind == kRandomFromGroup) {
        const auto& groups = source_.info.randomGroups;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (groups[i].id != settings.randomGroup) continue;
            // The array is named by the group's position in the list, not by its id, because
            // WriteRandomGroups names it the same way. If the group with id 7 is second in the
            // list, its name comes from FormatRandomGroupName(1). Changing the numbering in one
            // place only would read another group's array.
            const std::string element =
                FormatScriptText(texts::kGroupElementRead, FormatRandomGroupName(static_cast<int>(i)).c_str(),
                                 settings.randomColumn);
            out_.WriteLine(std::string(texts::kAssignmentOpening) + std::string(target) +
                               texts::kAssignmentOperator + element,
                           true);
            return;
        }
    } else if (settings.randomKind == kRandomFromList) {
        std::vector<DistributionPair> pairs;
        for (const RandomChoice& choice : settings.randomList)
            pairs.push_back({FormatPlacedCode(choice.code), choice.chance});
        WriteRandomDistribution(pairs, target);
        return;
    }
    // A group that is gone, or a level's random object (the game has no native that draws one):
    // the placeholder makes nothing.
    out_.WriteLine(noChoice, true);
}

// For each group, draws a row number and then writes a chain of conditions, one branch per row,
// that copies that row's codes into the group's global array. Objects of the same group therefore
// share one drawn row, each reading its own column. The function is opened at the first group that
// has rows, so a map without such groups gets neither banner nor function.
void ScriptWriter::WriteRandomGroups() {
    const auto& groups = source_.info.randomGroups;
    bool begun = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const RandomGroup& group = groups[i];
        // A skipped group still uses up its index, which keeps the array names in step with
        // WriteRandomChoice.
        if (group.rows.empty()) continue;
        if (!begun) {
            out_.WriteBanner(texts::kRandomGroupsBanner);
            out_.BeginFunction(texts::kRandomGroupFunction);
            out_.WriteLine(texts::kRandomGroupLocal, true);
            out_.WriteEmptyLine();
            begun = true;
        }
        const std::string global = FormatRandomGroupName(static_cast<int>(i));
        out_.WriteCommentLine(
            FormatScriptText(texts::kRandomGroupCommentFormat, static_cast<int>(i), group.name));
        std::vector<DistributionPair> pairs;
        // The drawn value is the row number as text, matched below by conditions built from the
        // same r. Rows with chances 70 and 20 give entries 0 and 1, plus a rest of 10 that matches
        // neither row and ends in the else branch.
        for (std::size_t r = 0; r < group.rows.size(); ++r)
            pairs.push_back({std::to_string(r), group.rows[r].chance});
        WriteRandomDistribution(pairs, texts::kRandomGroupSetVariable);
        out_.WriteEmptyLine();
        // The column count comes from the map, so it is limited before it is used to index a row's
        // codes. A negative count becomes 0 and leaves the branches without assignments.
        const int positions = std::clamp(group.columnCount, 0, kRandomGroupMaxColumns);
        for (std::size_t r = 0; r < group.rows.size(); ++r) {
            const std::string condition = FormatScriptText(texts::kRowConditionFormat, static_cast<int>(r));
            if (r == 0) {
                out_.WriteLine(FormatScriptText(texts::kConditionOpeningFormat, condition.c_str()), true);
            } else {
                // Steps back out of the previous row's branch so that the alternative lines up
                // with the opening condition.
                out_.Outdent();
                out_.WriteLine(FormatScriptText(texts::kAlternativeFormat, condition.c_str()), true);
            }
            out_.Indent();
            for (int k = 0; k < positions; ++k)
                out_.WriteLine(FormatScriptText(texts::kGroupElementFormat, global.c_str(), k,
                                                FormatPlacedCode(group.rows[r].code[k]).c_str()),
                               true);
        }
        // Taken when the draw matched no row. Each position is set to the placeholder, so objects
        // that read the array make nothing instead of using an unset element.
        out_.Outdent();
        out_.WriteLine(texts::kElse, true);
        out_.Indent();
        for (int k = 0; k < positions; ++k)
            out_.WriteLine(FormatScriptText(texts::kGroupElementFormat, global.c_str(), k, texts::kNoneValue),
                           true);
        out_.Outdent();
        out_.WriteLine(texts::kConditionClosing, true);
        out_.WriteEmptyLine();
    }
    if (begun) out_.EndFunction();
}

// Selects the doodads to create, sorts them by code and writes one creation call for each. With
// nothing selected no function is begun, so its name stays undefined for CallIfDefined.
void ScriptWriter::WriteDestructables() {
    std::vector<const ScriptPlacedObject*> selected;
    const WorldRect& b = source_.bounds;
    for (const ScriptPlacedObject& object : source_.doodads) {
        if ((object.flags & kPlacedItem) == 0) continue;
        // A named object is kept only while a trigger uses the name. An unnamed one passes this
        // test, and its call is then written without an assignment.
        if (!object.globalName.empty() && UsedGlobal(object).empty()) continue;
        // All four comparisons are strict: with minX at -1024, an object at -1024 is left out and
        // one at -1023 is kept.
        if (!(object.key.x > b.minX && object.key.x < b.maxX && object.key.y > b.minY &&
              object.key.y < b.maxY))
            continue;
        // The list holds pointers into source_.doodads, which must not be changed until the calls
        // are written.
        selected.push_back(&object);
    }
    if (selected.empty()) return;
    std::stable_sort(selected.begin(), selected.end(), CodeBytesLess);
    out_.WriteBanner(texts::kDestructablesBanner);
    out_.BeginFunction(texts::kDestructableFunction);
    out_.WriteLine(texts::kDestructableLocal, true);
    for (const ScriptPlacedObject* const object : selected) {
        // The game's destructables stand on the ground, alive: a height or a stored life has no
        // native to take it.
        out_.BeginCall(texts::kMakeDestructable, 6, UsedGlobal(*object));
        out_.WriteCodeArgument(object->key.code);
        out_.WriteRealArgument(object->key.x);
        out_.WriteRealArgument(object->key.y);
        out_.WriteAngleArgument(Degrees(object->key.facing));
        // The scale goes through the angle writer for its three decimals, not because it is an
        // angle: 1.25 is written as 1.250, where WriteRealArgument would keep a single decimal.
        out_.WriteAngleArgument(object->key.scaleX);
        out_.WriteIntArgument(object->key.variation);
        out_.EndCall();
    }
    out_.EndFunction();
}

// Items are stored among the units and told apart by a flag, and WriteUnits skips them by the same
// flag. An item with a random placeholder code gets its draw first, and its creation call is then
// wrapped in a condition on the drawn code.
void ScriptWriter::WriteItems() {
    std::vector<const ScriptPlacedObject*> items;
    for (const ScriptPlacedObject& object : source_.units)
        if ((object.flags & kPlacedItem) != 0) items.push_back(&object);
    if (items.empty()) return;
    std::stable_sort(items.begin(), items.end(), CodeBytesLess);
    out_.WriteBanner(texts::kItemsBanner);
    out_.BeginFunction(texts::kItemFunction);
    out_.WriteLine(texts::kItemCodeLocal, true);
    out_.WriteEmptyLine();
    for (const ScriptPlacedObject* const item : items) {
        const bool placeholder = IsRandomPlaceholderCode(item->key.code);
        if (placeholder) {
            WriteRandomChoice(*item, texts::kItemCodeVariable);
            // The inner text is a temporary that lives until the end of this statement, so its
            // c_str() stays valid for the outer call.
            out_.WriteLine(
                FormatScriptText(
                    texts::kConditionOpeningFormat,
                    FormatScriptText(texts::kPlaceholderConditionFormat, texts::kItemCodeVariable).c_str()),
                true);
            out_.Indent();
        }
        out_.BeginCall(texts::kMakeItem, 3, UsedGlobal(*item));
        if (placeholder) {
            out_.WriteTextArgument(texts::kItemCodeVariable, false);
        } else {
            out_.WriteCodeArgument(item->key.code);
        }
        out_.WriteRealArgument(item->key.x);
        out_.WriteRealArgument(item->key.y);
        out_.EndCall();
        if (placeholder) {
            out_.Outdent();
            out_.WriteLine(texts::kConditionClosing, true);
        }
    }
    out_.EndFunction();
}

// Writes the function that a unit's death trigger runs. Each set is drawn on its own and followed
// by its own drop call, so a unit with two sets can leave two items. The chances inside one set
// are shared out by a single draw, so one set never gives more than one.
void ScriptWriter::WriteItemDropFunction(const std::string& name, const std::vector<ItemDropSet>& sets) {
    out_.BeginFunction(name);
    out_.WriteLine(texts::kDyingUnitLocal, true);
    out_.WriteLine(texts::kItemCodeLocal, true);
    out_.WriteEmptyLine();
    out_.WriteLine(texts::kDyingUnitFromEvent, true);
    out_.WriteLine(FormatScriptText(texts::kConditionOpeningFormat, texts::kDyingUnitCondition), true);
    out_.Indent();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        out_.WriteCommentLine(FormatScriptText(texts::kItemSetCommentFormat, static_cast<int>(i)));
        std::vector<DistributionPair> pairs;
        for (const ItemDropEntry& entry : sets[i])
            pairs.push_back({FormatPlacedCode(entry.item), entry.chance});
        WriteRandomDistribution(pairs, texts::kItemCodeVariable);
        out_.BeginCall(texts::kDropItemAtUnit, 2);
        out_.WriteTextArgument(texts::kDyingUnitVariable, false);
        out_.WriteTextArgument(texts::kItemCodeVariable, false);
        out_.EndCall();
        out_.WriteEmptyLine();
    }
    out_.Outdent();
    out_.WriteLine(texts::kConditionClosing, true);
    out_.WriteEmptyLine();
    out_.WriteLine(texts::kDyingUnitCleared, true);
    // Closes the function as EndFunction does, but without the empty line, which WriteUnits adds
    // after each drop function.
    out_.SetIndentation(0);
    out_.WriteLine(texts::kFunctionEnd, false);
}

// Sends the gate in variable to the centre of its target region and then opens it. A negative
// target means the unit has none, and nothing is written.
void ScriptWriter::WriteWaygateStatements(const ScriptPlacedObject& object, const std::string& variable) {
    if (object.settings.waygateTarget < 0) return;
    const auto region = std::ranges::find_if(
        source_.regions, [&object](const ScriptRegion& r) { return r.id == object.settings.waygateTarget; });
    // A target the map no longer has leaves the gate closed.
    if (region == source_.regions.end()) return;
    out_.BeginCall(texts::kWaygateSetDestination, 3);
    out_.WriteTextArgument(variable, false);
    // The midpoint of the rectangle: edges at 0 and 512 give 256.0.
    out_.WriteRealArgument((region->rect.minX + region->rect.maxX) / 2.0f);
    out_.WriteRealArgument((region->rect.minY + region->rect.maxY) / 2.0f);
    out_.EndCall();
    out_.BeginCall(texts::kWaygateActivate, 2);
    out_.WriteTextArgument(variable, false);
    out_.WriteBoolArgument(true);
    out_.EndCall();
}

// Writes a unit's creation and whatever depends on it: the waygate and the item drop trigger. For
// a placeholder code all of it stands inside the condition on the drawn code, so a draw that gives
// no unit skips the follow-up statements as well.
void ScriptWriter::WriteUnitStatements(const ScriptPlacedObject& object) {
    const std::string used = UsedGlobal(object);
    // Unlike an item, a unit always needs a variable, because the statements after its creation
    // refer to it. Without a global in use, the function's local is taken and overwritten by the
    // next unit.
    const std::string variable = used.empty() ? std::string(texts::kUnitVariable) : used;
    const bool placeholder = IsRandomPlaceholderCode(object.key.code);
    if (placeholder) {
        WriteRandomChoice(object, texts::kUnitCodeVariable);
        out_.WriteLine(
            FormatScriptText(
                texts::kConditionOpeningFormat,
                FormatScriptText(texts::kPlaceholderConditionFormat, texts::kUnitCodeVariable).c_str()),
            true);
        out_.Indent();
    }
    out_.BeginCall(texts::kMakeUnit, 5, variable);
    out_.WriteTextArgument(texts::kOwnerVariable, false);
    if (placeholder) {
        out_.WriteTextArgument(texts::kUnitCodeVariable, false);
    } else {
        out_.WriteCodeArgument(object.key.code);
    }
    out_.WriteRealArgument(object.key.x);
    out_.WriteRealArgument(object.key.y);
    out_.WriteAngleArgument(Degrees(object.key.facing));
    out_.EndCall();
    WriteWaygateStatements(object, variable);
    if (HasItemDropSets(object.settings.dropSets)) {
        // The local trigger is made anew for each unit with drops, then tied to that unit's death
        // and given its action. The function name is built from object.index just as in
        // WriteUnits, and the two must stay the same for the reference to resolve.
        out_.BeginCall(texts::kMakeTrigger, 0, texts::kTriggerLocal);
        out_.EndCall();
        out_.BeginCall(texts::kTriggerOnUnitDies, 2);
        out_.WriteTextArgument(texts::kTriggerLocal, false);
        out_.WriteTextArgument(variable, false);
        out_.EndCall();
        out_.BeginCall(texts::kTriggerAddAction, 2);
        out_.WriteTextArgument(texts::kTriggerLocal, false);
        out_.WriteTextArgument(
            FormatScriptText(texts::kFunctionReferenceFormat,
                             FormatScriptText(texts::kItemDropFunctionFormat, object.index).c_str()),
            false);
        out_.EndCall();
    }
    if (placeholder) {
        out_.Outdent();
        out_.WriteLine(texts::kConditionClosing, true);
    }
}

// Works from the bottom up so that a function is written before the code that names it: the item
// drop functions, one function per owner and kind, the two functions that call the players' ones,
// and last the function that calls everything.
void ScriptWriter::WriteUnits() {
    bool dropsWritten = false;
    for (const ScriptPlacedObject& object : source_.units) {
        if ((object.flags & kPlacedItem) != 0 || !HasItemDropSets(object.settings.dropSets)) continue;
        if (!dropsWritten) out_.WriteBanner(texts::kItemDropsBanner);
        dropsWritten = true;
        WriteItemDropFunction(FormatScriptText(texts::kItemDropFunctionFormat, object.index),
                              object.settings.dropSets);
        out_.WriteEmptyLine();
    }
    if (dropsWritten) out_.WriteEmptyLine();

    // Used both to begin an owner's function and to call it later. CallIfDefined compares whole
    // names, so both must come from here.
    const auto functionName = [](const std::int32_t owner, const int building) {
        if (owner == kHostileOwner) return std::string(texts::kHostileFunction[building]);
        if (owner == kPassiveOwner) return std::string(texts::kPassiveFunction[building]);
        return FormatScriptText(texts::kUnitFunctionFormat[building], owner);
    };
    bool written = false;
    // Steps 0 to 12 are the owners themselves and step 13 stands for owner 15. Objects of other
    // owners are in no pass and get no statements.
    for (int step = 0; step <= 13; ++step) {
        const std::int32_t owner = step == 13 ? kPassiveOwner : step;
        // Buildings come before units. The number also picks the entry in the paired name tables:
        // 1 for buildings, 0 for units.
        for (const int building : {1, 0}) {
            std::vector<const ScriptPlacedObject*> objects;
            for (const ScriptPlacedObject& object : source_.units) {
                if ((object.flags & kPlacedItem) != 0 || object.settings.owner != owner) continue;
                if (object.kind != (building != 0 ? kPlacedBuilding : kPlacedUnit)) continue;
                objects.push_back(&object);
            }
            if (objects.empty()) continue;
            // Creation follows the object ids, whatever order the list has; objects with equal ids
            // keep their list order.
            std::stable_sort(
                objects.begin(), objects.end(),
                [](const ScriptPlacedObject* a, const ScriptPlacedObject* b) { return a->id < b->id; });
            if (!written) out_.WriteBanner(texts::kUnitsBanner);
            written = true;
            out_.WriteLongRule();
            out_.BeginFunction(functionName(owner, building));
            out_.WriteLine(FormatScriptText(texts::kOwnerLocalFormat, owner), true);
            for (const char* const local : texts::kUnitLocals) out_.WriteLine(local, true);
            out_.WriteEmptyLine();
            for (const ScriptPlacedObject* const object : objects) WriteUnitStatements(*object);
            out_.EndFunction();
        }
    }
    if (!written) return;
    out_.WriteLongRule();
    // These two are written as soon as there is any unit or building, even if no player owns one;
    // the body is then empty. Owners 12 and 15 are left to the last function.
    for (const int building : {1, 0}) {
        out_.BeginFunction(texts::kPlayerFunctions[building]);
        for (std::int32_t n = 0; n < 12; ++n) out_.CallIfDefined(functionName(n, building));
        out_.EndFunction();
    }
    out_.WriteLongRule();
    out_.BeginFunction(texts::kAllUnitsFunction);
    // Within each kind the order is owner 12, owner 15, then the players, with all buildings
    // before the first unit.
    for (const int building : {1, 0}) {
        out_.CallIfDefined(texts::kHostileFunction[building]);
        out_.CallIfDefined(texts::kPassiveFunction[building]);
        out_.CallIfDefined(texts::kPlayerFunctions[building]);
    }
    out_.EndFunction();
}

}  // namespace tessera
