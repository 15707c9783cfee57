/*
 * Turns the open map into the trees of the contents window, one per listing. BuildContentsListing
 * first fills the reference index for the kinds the listing needs, then lets a builder walk the
 * document or the trigger set and hang groups, types and single objects under the root. Each entry
 * holds only its kind and keys; SetEntryTexts derives label and icon from these and can be run
 * again later. Where triggers use an object, the index supplies them as further children. Index
 * keys are mostly positions in the document's lists, while entries for placed objects keep the
 * object's own id.
 */
#include "editor/contents/contents_listings.h"

#include <array>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/contents/contents_tables.h"
#include "editor/contents/trigger_reference_index.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "editor/triggers/trigger.h"
#include "editor/triggers/trigger_category.h"
#include "editor/triggers/trigger_set.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "objectdata/item_data_table.h"
#include "objectdata/trigger_data_table.h"
#include "objectdata/unit_data_table.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_object.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

// Owners 0 to 12 take the groups of the same number, and the neutral passive owner 15 takes the
// last one, 13.
constexpr int kOwnerGroups = 14;
// In the order of kUnitCategoryKeys; Units picks the number: 1 for heroes, 2 for buildings, 3 for
// types with the table's flag 2, 4 for custom types and 0 for the rest.
constexpr int kUnitCategories = 5;
// Levels 0 to 10; items of any other level are left out of the listing.
constexpr int kItemLevels = 11;
// The neutral owners that have a group of their own after the twelve players.
constexpr int kNeutralHostileOwner = 12;
constexpr int kNeutralPassiveOwner = 15;
// Indexed by the trigger table's function kind, so the order must stay that of the table.
constexpr const char* kFunctionCategoryKeys[TriggerDataTable::kKindCount] = {
    "CONTENTS_FUNCTION_EVENTS", "CONTENTS_FUNCTION_CONDITIONS", "CONTENTS_FUNCTION_ACTIONS",
    "CONTENTS_FUNCTION_CALLS"};
// "Drop set 1 (chance 100%)".
constexpr const char* kDropSetFormat = "%s %d (%s %d%%)";
constexpr const char* kLevelFormat = "%s %d";
constexpr const char* kChanceFormat = " (%d%%)";

using EntryList = std::vector<ContentsEntry>;

// Leaves at most 99 bytes, the same limit MakeGroupEntry keeps. The cut is made by bytes, not by
// characters.
std::string Cut(std::string text) {
    if (text.size() >= kEntryLabelSize) text.resize(kEntryLabelSize - 1);
    return text;
}

bool NotSaved(const PlacedObject& object) {
    return (object.flags & kPlacedTemporary) != 0;
}

// An item of the unit layer: by its type, or by the flag the layer gave it when it was placed.
bool IsItem(const PlacedObject& object) {
    return (object.flags & kPlacedItem) != 0 || GetPlacedCodeKind(object.key.code) == kPlacedItemKind;
}

// Gives the position in the layer, not the id, or -1. Slots with code 0 are empty and are passed
// over even if their id matches. The search runs through the whole layer for each call.
std::int32_t FindObjectById(const PlacedObjectLayer& layer, const std::int32_t id) {
    for (std::int32_t i = 0; i < layer.Count(); ++i)
        if (layer.At(i).key.code != 0 && layer.At(i).id == id) return i;
    return -1;
}

ContentsEntry MakeEntry(const std::int32_t kind, const std::int32_t id, const std::int32_t id2,
                        const std::int32_t count, const ListingSources& sources) {
    ContentsEntry entry;
    entry.kind = kind;
    entry.id = id;
    entry.id2 = id2;
    entry.count = count;
    // The keys have to be set before this call, since the texts are derived from them.
    SetEntryTexts(entry, sources);
    return entry;
}

// Finds the type entry of the code among the list, or adds one; either way it counts one more.
ContentsEntry& CountType(EntryList& list, const std::int32_t kind, const TypeCode code,
                         const std::int32_t id2, const ListingSources& sources) {
    // Only the code is compared, so the kind and the second key of an entry are those of the first
    // call that added it. The reference returned holds until the list grows again.
    for (ContentsEntry& entry : list) {
        if (entry.id == static_cast<std::int32_t>(code)) {
            ++entry.count;
            return entry;
        }
    }
    list.push_back(MakeEntry(kind, static_cast<std::int32_t>(code), id2, 1, sources));
    return list.back();
}

// Adds the counts of type entries, which start at 1, so no -1 for "no count" gets into the sum.
std::int32_t SumCounts(const EntryList& list) {
    std::int32_t total = 0;
    for (const ContentsEntry& entry : list) total += entry.count;
    return total;
}

// The position of a trigger in the set's own list.
class TriggerNumbers {
  public:
    explicit TriggerNumbers(const TriggerSet* set) {
        if (set == nullptr) return;
        // Built once per listing, so that finding a trigger's number does not mean searching the
        // set each time.
        for (int i = 0; i < set->TriggerCount(); ++i) numbers_[set->TriggerAt(i)] = i;
    }
    int Of(const Trigger* trigger) const {
        const auto found = numbers_.find(trigger);
        // Null or unknown triggers give -1, which SetEntryTexts treats as out of range and names
        // with the fallback text.
        return found != numbers_.end() ? found->second : -1;
    }

  private:
    std::unordered_map<const Trigger*, int> numbers_;
};

// Makes one listing from sources and an index that are both filled already. It keeps references to
// them, so they must outlive it. The methods other than Triggers, Functions and Variables use the
// document without a check; BuildContentsListing makes sure there is one.
class ListingBuilder {
  public:
    ListingBuilder(const ListingSources& sources, const TriggerReferenceIndex& index)
        : sources_(sources), index_(index), numbers_(sources.triggers) {}

    std::int32_t Units(ContentsEntry& root);
    std::int32_t Items(ContentsEntry& root);
    std::int32_t Doodads(ContentsEntry& root);
    std::int32_t Regions(ContentsEntry& root);
    std::int32_t Cameras(ContentsEntry& root);
    std::int32_t Triggers(ContentsEntry& root);
    std::int32_t Functions(ContentsEntry& root);
    std::int32_t Variables(ContentsEntry& root);
    std::int32_t Sounds(ContentsEntry& root);

  private:
    void AddReferenceGroups(ContentsEntry& entry, int kind, std::int32_t key,
                            const char* headingKey = nullptr);
    void AddDropSets(ContentsEntry& entry, const PlacedObject& object);
    void AddReferencedObject(ContentsEntry& group, int kind, std::int32_t key);
    int ItemLevel(TypeCode code, const PlacedObjectSettings* settings) const;

    const ListingSources& sources_;
    const TriggerReferenceIndex& index_;
    TriggerNumbers numbers_;
};

// Adds the triggers that use one object, in three levels: a heading, the trigger categories, and
// the triggers in each. The key must be in the form the index uses for that kind, for most objects
// the position in its list. Without a heading key the heading gets the name of the trigger
// listing.
void ListingBuilder::AddReferenceGroups(ContentsEntry& entry, const int kind, const std::int32_t key,
                                        const char* const headingKey) {
    const std::vector<TriggerReferenceMatch> matches = index_.FindReferences(kind, key);
    // No matches means no heading at all, not an empty one.
    if (matches.empty() || sources_.triggers == nullptr) return;
    std::int32_t total = 0;
    // The heading counts triggers and not categories: two categories with 2 and 3 triggers show 5.
    for (const TriggerReferenceMatch& match : matches)
        total += static_cast<std::int32_t>(match.triggers.size());
    ContentsEntry& heading = entry.AddChild(MakeGroupEntry(
        0, ContentsText(headingKey != nullptr ? headingKey : kListingNameKeys[kListingTriggers]), total));
    for (const TriggerReferenceMatch& match : matches) {
        const TriggerCategory& category = *sources_.triggers->CategoryAt(match.category);
        ContentsEntry& group = heading.AddChild(MakeGroupEntry(
            match.category, category.Name(), static_cast<std::int32_t>(match.triggers.size())));
        // The match gives a position within its category, while a trigger entry is keyed by its
        // number in the whole set, so it is translated through numbers_.
        for (const int position : match.triggers)
            group.AddChild(
                MakeEntry(kEntryTrigger, numbers_.Of(category.TriggerAt(position)), 0, -1, sources_));
    }
}

// Adds one group for the object's drop sets, counted by items, with a group per set and an entry
// per item in it.
void ListingBuilder::AddDropSets(ContentsEntry& entry, const PlacedObject& object) {
    const std::vector<ItemDropSet>& sets = object.settings.dropSets;
    if (sets.empty()) return;
    std::int32_t items = 0;
    for (const ItemDropSet& set : sets) items += static_cast<std::int32_t>(set.size());
    ContentsEntry& group = entry.AddChild(MakeGroupEntry(0, ContentsText(kDropSetsKey), items));
    for (std::size_t s = 0; s < sets.size(); ++s) {
        // The set's label shows the sum of its items' chances: 60 and 40 give 100%.
        std::uint32_t chances = 0;
        for (const ItemDropEntry& item : sets[s]) chances += item.chance;
        char label[kEntryLabelSize] = {};
        // People count the sets from 1, while the group's id and the items' extra keys count from
        // 0.
        std::snprintf(label, sizeof label, kDropSetFormat, ContentsText(kDropSetKey).c_str(),
                      static_cast<int>(s + 1), ContentsText(kChanceKey).c_str(), static_cast<int>(chances));
        ContentsEntry set =
            MakeGroupEntry(static_cast<std::int32_t>(s), label, static_cast<std::int32_t>(sets[s].size()));
        // Set by hand, as MakeGroupEntry leaves the icon empty.
        set.iconPath = ContentsIcon(kDropSetIconKey);
        for (std::size_t i = 0; i < sets[s].size(); ++i) {
            // The chance travels as the second key, because SetEntryTexts needs it for the label.
            ContentsEntry item = MakeEntry(kEntryDropItem, static_cast<std::int32_t>(sets[s][i].item),
                                           static_cast<std::int32_t>(sets[s][i].chance), -1, sources_);
            // The same item may occur in many sets, so these three keys say which occurrence is
            // meant.
            item.extra = {object.id, static_cast<std::int32_t>(s), static_cast<std::int32_t>(i)};
            set.AddChild(std::move(item));
        }
        // Moved in once complete; before this the set is a local, so no reference into the growing
        // group is held.
        group.AddChild(std::move(set));
    }
}

// Adds one thing a trigger uses. The key is a position in the document's list for units, items,
// destructables, regions, cameras and sounds, and for placed objects the entry gets the id found
// there. A key that is out of range adds nothing.
void ListingBuilder::AddReferencedObject(ContentsEntry& group, const int kind, const std::int32_t key) {
    MapDocument* const document = sources_.document;
    switch (kind) {
        case kReferenceUnits:
        case kReferenceItems:
            if (document != nullptr && key >= 0 && key < document->Units().Count()) {
                // Items lie in the unit layer as well, so the two kinds differ only in the kind of
                // entry made.
                const PlacedObject& object = document->Units().At(key);
                group.AddChild(MakeEntry(kind == kReferenceUnits ? kEntryPlacedUnit : kEntryPlacedItem,
                                         object.id, static_cast<std::int32_t>(object.key.code), -1,
                                         sources_));
            }
            break;
        case kReferenceDestructables:
            if (document != nullptr && key >= 0 && key < document->Doodads().Count()) {
                const PlacedObject& object = document->Doodads().At(key);
                group.AddChild(MakeEntry(kEntryPlacedDestructable, object.id,
                                         static_cast<std::int32_t>(object.key.code), -1, sources_));
            }
            break;
        case kReferenceRegions:
            if (document != nullptr) {
                // GetRegion may return null for a key, and then no entry is added.
                if (const Region* const region = document->Regions().GetRegion(key))
                    group.AddChild(MakeEntry(kEntryRegion, region->Id(), 0, -1, sources_));
            }
            break;
        case kReferenceCameras:
            if (document != nullptr && key >= 0 && key < document->Cameras().CameraCount())
                group.AddChild(
                    MakeEntry(kEntryCamera, document->Cameras().GetRecord(key).id, 0, -1, sources_));
            break;
        case kReferenceTriggers:
            // Trigger and variable keys are the entry ids themselves; SetEntryTexts checks their
            // range.
            group.AddChild(MakeEntry(kEntryTrigger, key, 0, -1, sources_));
            break;
        case kReferenceVariables:
            group.AddChild(MakeEntry(kEntryVariable, key, 0, -1, sources_));
            break;
        case kReferenceSounds:
            if (document != nullptr && key >= 0 && key < document->Sounds().GetCount()) {
                const bool music = (document->Sounds().Get(key).flags & kSoundMusic) != 0;
                // The second key is 1 for music and selects its icon.
                group.AddChild(MakeEntry(kEntrySound, key, music ? 1 : 0, -1, sources_));
            }
            break;
        default:
            break;
    }
}

// Tries three sources in turn: the settings of a random item, a level coded in the type, and the
// item table. Dropped items have no settings of their own, so null is passed for them and the
// first step is skipped.
int ListingBuilder::ItemLevel(const TypeCode code, const PlacedObjectSettings* const settings) const {
    if (code == kRandomItemCode && settings != nullptr) {
        // A random item set to level 4 is listed under level 4, although its type code is the same
        // for all levels. One drawn from a group or a list has no single level and is put under 1.
        if (settings->randomKind == kRandomKindLevel) return settings->randomLevel;
        if (settings->randomKind == kRandomKindGroup || settings->randomKind == kRandomKindList) return 1;
    }
    int kind = 0;
    int level = 0;
    // Codes that carry a level themselves are answered here, before the item table is asked.
    if (ParseRandomLevelCode(code, kind, level)) return level;
    const ItemDataTable* const table = GetItemDataTable();
    return table != nullptr ? table->GetIntField2(code) : 0;
}

// Sorts the placed units by owner and category first and builds the tree afterwards, so that
// groups come in a fixed order and empty ones do not appear. Returns the number of units listed.
std::int32_t ListingBuilder::Units(ContentsEntry& root) {
    MapDocument* const document = sources_.document;
    std::array<std::array<EntryList, kUnitCategories>, kOwnerGroups> lists;
    const UnitDataTable* const table = GetUnitDataTable();
    const UnitLayer& layer = document->Units();
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < layer.Count(); ++i) {
        const PlacedObject& object = layer.At(i);
        const TypeCode code = object.key.code;
        // Empty slots, temporary objects and the items sharing this layer are not units of the
        // map.
        if (code == 0 || NotSaved(object) || IsItem(object)) continue;
        const int owner = object.settings.owner;
        // Owner 5 goes to group 5, 12 to 12 and 15 to 13; 13, 14 and anything outside 0 to 15 give
        // -1.
        const int group = owner >= 0 && owner <= kNeutralHostileOwner ? owner
                          : owner == kNeutralPassiveOwner             ? kOwnerGroups - 1
                                                                      : -1;
        // Other owners have no group of their own.
        if (group < 0) continue;
        // The first test that fits decides, so the order matters: a custom building is listed with
        // the custom types (4) and not with the buildings (2). What fits nothing stays in 0.
        int category = 0;
        if (code == kStartLocationCode || code == kRandomBuildingCode) {
            category = 2;
        } else if (code == kRandomUnitCode) {
            category = 0;
        } else if (table != nullptr && table->IsCustomType(code)) {
            category = 4;
        } else if (table != nullptr && table->IsBuilding(code)) {
            category = 2;
        } else if (table != nullptr && table->GetBoolField(code, 2)) {
            category = 3;
        } else if (IsHeroCode(code)) {
            category = 1;
        }
        ContentsEntry& type =
            CountType(lists[static_cast<std::size_t>(group)][static_cast<std::size_t>(category)],
                      kEntryUnitType, code, 0, sources_);
        ContentsEntry placed =
            MakeEntry(kEntryPlacedUnit, object.id, static_cast<std::int32_t>(code), -1, sources_);
        // The index knows a unit by its position i in the layer, not by its id.
        AddReferenceGroups(placed, kReferenceUnits, i);
        AddDropSets(placed, object);
        // Added last, when its own children are complete. The type entry's count was already
        // raised by CountType.
        type.AddChild(std::move(placed));
        ++total;
    }
    for (int group = 0; group < kOwnerGroups; ++group) {
        std::int32_t sum = 0;
        for (const EntryList& list : lists[static_cast<std::size_t>(group)]) sum += SumCounts(list);
        if (sum == 0) continue;
        // Turns the group back into an owner for the name: 13 becomes 15, and the others stay.
        const int player = group == kOwnerGroups - 1 ? kNeutralPassiveOwner : group;
        ContentsEntry& heading = root.AddChild(MakeGroupEntry(group, document->GetPlayerName(player), sum));
        for (int category = 0; category < kUnitCategories; ++category) {
            EntryList& list = lists[static_cast<std::size_t>(group)][static_cast<std::size_t>(category)];
            if (list.empty()) continue;
            // The count has to be summed before the next statement moves the list's entries away.
            ContentsEntry& holder = heading.AddChild(
                MakeGroupEntry(category, ContentsText(kUnitCategoryKeys[category]), SumCounts(list)));
            holder.children = std::move(list);
        }
    }
    return total;
}

// Lists items by level, both those lying on the map and those that units drop. A placed item
// appears under its type by itself; dropped ones appear as the unit that drops them.
std::int32_t ListingBuilder::Items(ContentsEntry& root) {
    std::array<EntryList, kItemLevels> levels;
    const UnitLayer& layer = sources_.document->Units();
    for (std::int32_t i = 0; i < layer.Count(); ++i) {
        const PlacedObject& object = layer.At(i);
        const TypeCode code = object.key.code;
        if (code == 0 || NotSaved(object)) continue;
        if (IsItem(object)) {
            const int level = ItemLevel(code, &object.settings);
            // Checked before the level is used as an index into the array.
            if (level < 0 || level >= kItemLevels) continue;
            ContentsEntry& type =
                CountType(levels[static_cast<std::size_t>(level)], kEntryItemType, code, 0, sources_);
            ContentsEntry placed =
                MakeEntry(kEntryPlacedItem, object.id, static_cast<std::int32_t>(code), -1, sources_);
            // Only placed items get reference groups; a drop is not an object that the index could
            // know.
            AddReferenceGroups(placed, kReferenceItems, i);
            type.AddChild(std::move(placed));
            continue;
        }
        // A unit's drop sets count its items here, once per occurrence, under the unit.
        for (const ItemDropSet& set : object.settings.dropSets) {
            for (const ItemDropEntry& drop : set) {
                // A dropped item is known by its code alone, so its level comes from the code or
                // the table.
                const int level = ItemLevel(drop.item, nullptr);
                if (level < 0 || level >= kItemLevels) continue;
                ContentsEntry& type = CountType(levels[static_cast<std::size_t>(level)], kEntryItemType,
                                                drop.item, 0, sources_);
                ContentsEntry* dropper = type.FindChildById(object.id);
                // The unit is added once per item type with a count of 0, and the line after
                // raises it. A unit with the same item in two drop sets shows 2 and raises the
                // type's count by 2.
                if (dropper == nullptr)
                    dropper = &type.AddChild(
                        MakeEntry(kEntryPlacedUnit, object.id, static_cast<std::int32_t>(code), 0, sources_));
                ++dropper->count;
            }
        }
    }
    std::int32_t total = 0;
    for (int level = 0; level < kItemLevels; ++level) {
        EntryList& list = levels[static_cast<std::size_t>(level)];
        if (list.empty()) continue;
        char label[kEntryLabelSize] = {};
        std::snprintf(label, sizeof label, kLevelFormat, ContentsText(kLevelKey).c_str(), level);
        // Summed while the list still has its entries; they go to the new group in the next
        // statement.
        const std::int32_t sum = SumCounts(list);
        root.AddChild(MakeGroupEntry(level, label, sum)).children = std::move(list);
        total += sum;
    }
    return total;
}

// Lists doodads by the table's groups, with destructables and ungrouped types after them. Every
// saved object is counted, but single entries exist only for some destructables.
std::int32_t ListingBuilder::Doodads(ContentsEntry& root) {
    const DoodadDataTable* const doodads = GetDoodadDataTable();
    const DestructableDataTable* const destructables = GetDestructableDataTable();
    const int named = doodads != nullptr ? doodads->GetGroupCount() : 0;
    // Two lists follow the named groups. With 5 named groups there are 7 lists: 0 to 4 are named,
    // 5 holds the destructables and 6 the rest.
    std::vector<EntryList> groups(static_cast<std::size_t>(named + 2));
    std::vector<std::int32_t> counts(groups.size(), 0);
    const DoodadLayer& layer = sources_.document->Doodads();
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < layer.Count(); ++i) {
        const PlacedObject& object = layer.At(i);
        const TypeCode code = object.key.code;
        if (code == 0 || NotSaved(object)) continue;
        const bool destructable = destructables != nullptr && destructables->HasCode(code, 0);
        int group = named;
        // The destructable table is asked first, so a code found there is never looked up among
        // the doodad groups.
        if (!destructable) {
            const int found = doodads != nullptr ? doodads->GetGroupIndex(code) : -1;
            group = found >= 0 && found < named ? found : named + 1;
        }
        // The second key tells SetEntryTexts which of the two tables has the type's name.
        ContentsEntry& type = CountType(groups[static_cast<std::size_t>(group)], kEntryDoodadType, code,
                                        destructable ? 1 : 0, sources_);
        ++counts[static_cast<std::size_t>(group)];
        ++total;
        // Only a destructable that triggers use has an entry of its own.
        if (destructable && !index_.FindReferences(kReferenceDestructables, i).empty()) {
            ContentsEntry placed =
                MakeEntry(kEntryPlacedDestructable, object.id, static_cast<std::int32_t>(code), -1, sources_);
            AddReferenceGroups(placed, kReferenceDestructables, i, kUsedByKey);
            type.AddChild(std::move(placed));
        }
    }
    for (int group = 0; group < named + 2; ++group) {
        EntryList& list = groups[static_cast<std::size_t>(group)];
        if (list.empty()) continue;
        std::string label;
        if (group == named) {
            label = ContentsText(kDestructablesKey);
        } else if (group == named + 1) {
            label = ContentsText(kFallbackNameKey);
        } else {
            char name[kEntryLabelSize] = {};
            // Safe from a null table: without one, named is 0 and the two branches above take both
            // groups.
            doodads->GetGroupName(group, name, sizeof name);
            label = name;
        }
        root.AddChild(MakeGroupEntry(group, label, counts[static_cast<std::size_t>(group)])).children =
            std::move(list);
    }
    return total;
}

// Lists regions without groups, in the layer's order. Returns how many were listed, which can be
// fewer than the layer holds.
std::int32_t ListingBuilder::Regions(ContentsEntry& root) {
    const RegionLayer& regions = sources_.document->Regions();
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < regions.CountRegions(true); ++i) {
        const Region* const region = regions.GetRegion(i);
        // A floating region is left out, as is a position without a region.
        if (region == nullptr || region->IsFloating()) continue;
        ContentsEntry entry = MakeEntry(kEntryRegion, region->Id(), 0, -1, sources_);
        // The entry is keyed by the region's id, but the index by its position i.
        AddReferenceGroups(entry, kReferenceRegions, i);
        root.AddChild(std::move(entry));
        ++total;
    }
    return total;
}

// Lists the camera records in their order. A camera has both a record and an object in the layer,
// tied together by the id.
std::int32_t ListingBuilder::Cameras(ContentsEntry& root) {
    const CameraLayer& cameras = sources_.document->Cameras();
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < cameras.CameraCount(); ++i) {
        const MapCameraRecord& record = cameras.GetRecord(i);
        const std::int32_t object = FindObjectById(cameras, record.id);
        // The temporary flag is on the object and not on the record. A record without an object is
        // listed.
        if (object >= 0 && NotSaved(cameras.At(object))) continue;
        ContentsEntry entry = MakeEntry(kEntryCamera, record.id, 0, -1, sources_);
        AddReferenceGroups(entry, kReferenceCameras, i);
        root.AddChild(std::move(entry));
        ++total;
    }
    return total;
}

// Lists the triggers by category, in both directions: under each trigger come the things it uses,
// by kind, and the triggers that use it. Needs only the trigger set; things from the document are
// looked up in AddReferencedObject.
std::int32_t ListingBuilder::Triggers(ContentsEntry& root) {
    const TriggerSet* const set = sources_.triggers;
    if (set == nullptr) return 0;
    std::int32_t total = 0;
    for (int c = 0; c < set->CategoryCount(); ++c) {
        const TriggerCategory& category = *set->CategoryAt(c);
        ContentsEntry& group = root.AddChild(MakeGroupEntry(c, category.Name(), category.TriggerCount()));
        for (int t = 0; t < category.TriggerCount(); ++t) {
            // Categories count their triggers from 0, while entries and references use the number
            // in the whole set: the first trigger of a second category after one with 3 triggers
            // may have number 3, not 0.
            const int number = numbers_.Of(category.TriggerAt(t));
            ContentsEntry& trigger = group.AddChild(MakeEntry(kEntryTrigger, number, 0, -1, sources_));
            for (int kind = 0; kind < kReferenceKindCount; ++kind) {
                // The keys of everything of this kind that trigger t of category c uses.
                const std::vector<std::int32_t>& keys = index_.Keys(c, t, kind);
                if (!keys.empty()) {
                    ContentsEntry& uses = trigger.AddChild(MakeGroupEntry(
                        kind, ContentsText(kListingNameKeys[kind]), static_cast<std::int32_t>(keys.size())));
                    for (const std::int32_t key : keys) AddReferencedObject(uses, kind, key);
                }
                // Placed inside the loop so that "used by" comes right after the triggers this one
                // uses, even when it uses none.
                if (kind == kReferenceTriggers)
                    AddReferenceGroups(trigger, kReferenceTriggers, number, kUsedByKey);
            }
            ++total;
        }
    }
    return total;
}

// Lists only those functions of the trigger table that some trigger uses, in table order.
std::int32_t ListingBuilder::Functions(ContentsEntry& root) {
    const TriggerDataTable* const table = GetTriggerDataTable();
    if (table == nullptr) return 0;
    std::int32_t total = 0;
    for (int category = 0; category < TriggerDataTable::kKindCount; ++category) {
        // The group is made at its first used function, so a kind without any gets no heading. The
        // pointer stays good because root gets no other child until the next category.
        ContentsEntry* group = nullptr;
        for (int n = 0; n < table->GetFunctionCount(category); ++n) {
            // Packs the kind and the position into one key, as the index takes a single number.
            const std::int32_t key = FunctionReferenceKey(category, n);
            if (index_.FindReferences(kReferenceFunctions, key).empty()) continue;
            if (group == nullptr)
                group = &root.AddChild(
                    MakeGroupEntry(category, ContentsText(kFunctionCategoryKeys[category]), 0));
            ContentsEntry entry = MakeEntry(kEntryFunction, n, category, -1, sources_);
            AddReferenceGroups(entry, kReferenceFunctions, key);
            group->AddChild(std::move(entry));
            // Starts from 0 above and grows with each function, because the number is not known
            // when the heading is made.
            ++group->count;
            ++total;
        }
    }
    return total;
}

// Lists the user's variables grouped by type. Types follow the table's order and the variables
// within one keep the order of the list.
std::int32_t ListingBuilder::Variables(ContentsEntry& root) {
    const TriggerSet* const set = sources_.triggers;
    const TriggerDataTable* const table = GetTriggerDataTable();
    if (set == nullptr || table == nullptr) return 0;
    // One slot per type a variable may have, in type order.
    std::vector<EntryList> slots(static_cast<std::size_t>(table->GetTypeCount()));
    const TriggerVariableList& variables = set->Variables();
    std::int32_t total = 0;
    for (int v = 0; v < variables.GetCount(); ++v) {
        if (!variables.IsUserDefined(v)) continue;
        int type = -1;
        // The type is stored by name; one the table does not know has no slot, so its variable is
        // left out.
        if (!table->FindType(variables.GetType(v).c_str(), type)) continue;
        // A type for which both of the table's numbers are 0 is not listed.
        if (table->GetTypeFirstNumber(type) == 0 && table->GetTypeSecondNumber(type) == 0) continue;
        ContentsEntry entry = MakeEntry(kEntryVariable, v, 0, -1, sources_);
        AddReferenceGroups(entry, kReferenceVariables, v);
        slots[static_cast<std::size_t>(type)].push_back(std::move(entry));
        ++total;
    }
    for (int type = 0; type < static_cast<int>(slots.size()); ++type) {
        EntryList& list = slots[static_cast<std::size_t>(type)];
        if (list.empty()) continue;
        // std::move is only a cast, so the size is still the full one when it is read; the entries
        // leave the list in the assignment, after the group exists.
        root.AddChild(MakeGroupEntry(type, table->GetTypeText(type), static_cast<std::int32_t>(list.size())))
            .children = std::move(list);
    }
    return total;
}

// Lists every sound in order without groups, so the total is simply the number of sounds. The
// second key is 1 for music.
std::int32_t ListingBuilder::Sounds(ContentsEntry& root) {
    const SoundDefinitions& sounds = sources_.document->Sounds();
    for (std::int32_t i = 0; i < sounds.GetCount(); ++i) {
        ContentsEntry entry =
            MakeEntry(kEntrySound, i, (sounds.Get(i).flags & kSoundMusic) != 0 ? 1 : 0, -1, sources_);
        AddReferenceGroups(entry, kReferenceSounds, i);
        root.AddChild(std::move(entry));
    }
    return sounds.GetCount();
}

// Picks one of the trigger icons by state. Being disabled comes before everything else, and custom
// text is looked at next: an enabled custom-text trigger that is initially off gets 4, a plain
// enabled one 0.
std::string TriggerIcon(const Trigger& trigger) {
    int state = 0;
    if (!trigger.IsEnabled()) {
        state = trigger.IsCustomText() ? 6 : 1;
    } else if (trigger.IsCustomText()) {
        state = trigger.IsInitiallyOff() ? 4 : 3;
    } else if (trigger.IsInitiallyOff()) {
        state = 2;
    }
    return ContentsIcon(kTriggerIconKeys[state]);
}

// Reads the function's kind from the second key and its position within that kind from the id, the
// pair that Functions stores.
void SetFunctionTexts(ContentsEntry& entry) {
    const TriggerDataTable* const table = GetTriggerDataTable();
    const int category = entry.id2;
    // The kind is checked before it is used to ask for the number of functions. The label stays
    // empty here, and SetEntryTexts then puts in the fallback name.
    if (table == nullptr || category < 0 || category >= TriggerDataTable::kKindCount || entry.id < 0 ||
        entry.id >= table->GetFunctionCount(category)) {
        entry.iconPath = ContentsIcon(kMissingFunctionIconKey);
        return;
    }
    char prefix[kEntryLabelSize] = {};
    // The shown name is the prefix of the function's category followed by its own display name.
    table->GetCategoryPrefix(table->GetEntryWord(category, entry.id), prefix, sizeof prefix);
    entry.label = std::string(prefix) + table->GetFunctionDisplayName(category, entry.id);
}

}  // namespace

// One bit per kind of reference the listing asks the index for. Object listings need just their
// own kind; the trigger listing shows what triggers use, so it takes nearly all of them.
std::uint32_t ListingReferenceMask(const int listing) {
    switch (listing) {
        case kListingUnits:
            return 1u << kReferenceUnits;
        case kListingItems:
            return 1u << kReferenceItems;
        case kListingDoodads:
            return 1u << kReferenceDestructables;
        case kListingRegions:
            return 1u << kReferenceRegions;
        case kListingCameras:
            return 1u << kReferenceCameras;
        case kListingTriggers:
            return kAllButFunctionsMask;
        case kListingFunctions:
            return 1u << kReferenceFunctions;
        case kListingVariables:
            return 1u << kReferenceVariables;
        case kListingSounds:
            return 1u << kReferenceSounds;
        default:
            return 0;
    }
}

// Fills root with one listing. Children are added to those root already has, so the caller passes
// an empty entry. The index stays with the caller and afterwards fits this listing.
void BuildContentsListing(const int listing, const ListingSources& sources, TriggerReferenceIndex& index,
                          ContentsEntry& root) {
    // Comes before the checks, so the index is rebuilt even when there is no document or the
    // listing is unknown; root is left untouched then.
    index.Build(sources.triggers, sources.document, ListingReferenceMask(listing));
    if (sources.document == nullptr || listing < 0 || listing >= kListingCount) return;
    // The builder queries the index while it works, so it is used only after the Build above.
    ListingBuilder builder(sources, index);
    std::int32_t count = 0;
    switch (listing) {
        case kListingUnits:
            count = builder.Units(root);
            break;
        case kListingItems:
            count = builder.Items(root);
            break;
        case kListingDoodads:
            count = builder.Doodads(root);
            break;
        case kListingRegions:
            count = builder.Regions(root);
            break;
        case kListingCameras:
            count = builder.Cameras(root);
            break;
        case kListingTriggers:
            count = builder.Triggers(root);
            break;
        case kListingFunctions:
            count = builder.Functions(root);
            break;
        case kListingVariables:
            count = builder.Variables(root);
            break;
        default:
            count = builder.Sounds(root);
            break;
    }
    // Set last, from the number of objects the builder listed and not the number of groups.
    root.label = Cut(ContentsText(kListingNameKeys[listing]));
    root.count = count;
}

// Derives label, icon and border from kind, id and second key alone. It can therefore be called
// again on an existing entry, for instance after a rename; count and children are kept.
void SetEntryTexts(ContentsEntry& entry, const ListingSources& sources) {
    MapDocument* const document = sources.document;
    // One buffer serves both name and icon, so each result is copied into the entry before the
    // next call overwrites it.
    char text[260] = {};
    entry.label.clear();
    entry.iconPath.clear();
    entry.iconBorder = 0;
    switch (entry.kind) {
        case kEntryUnitType:
        case kEntryItemType:
            GetPlacedCodeName(static_cast<TypeCode>(entry.id), text, sizeof text);
            entry.label = text;
            GetPlacedCodeIcon(static_cast<TypeCode>(entry.id), text, sizeof text);
            entry.iconPath = text;
            entry.iconBorder = 1;
            break;
        case kEntryPlacedUnit:
        case kEntryPlacedItem:
            if (document != nullptr) {
                // The object may be gone since the entry was made. The label then stays empty and
                // becomes the fallback name, while the icon still comes from the type code in the
                // second key.
                const std::int32_t index = FindObjectById(document->Units(), entry.id);
                if (index >= 0) {
                    document->Units().GetObjectLabel(index, text, sizeof text);
                    entry.label = text;
                }
            }
            GetPlacedCodeIcon(static_cast<TypeCode>(entry.id2), text, sizeof text);
            entry.iconPath = text;
            entry.iconBorder = 1;
            break;
        case kEntryDropItem: {
            GetPlacedCodeName(static_cast<TypeCode>(entry.id), text, sizeof text);
            char chance[30] = {};
            // The second key of a dropped item is its chance: 25 adds " (25%)" to the item's name.
            std::snprintf(chance, sizeof chance, kChanceFormat, entry.id2);
            entry.label = std::string(text) + chance;
            GetPlacedCodeIcon(static_cast<TypeCode>(entry.id), text, sizeof text);
            entry.iconPath = text;
            entry.iconBorder = 1;
            break;
        }
        case kEntryDoodadType:
        case kEntryPlacedDestructable: {
            // A type entry has its code in the id; a placed one has the object's id there.
            TypeCode code = static_cast<TypeCode>(entry.kind == kEntryDoodadType ? entry.id : entry.id2);
            if (entry.kind == kEntryPlacedDestructable) {
                const std::int32_t index =
                    document != nullptr ? FindObjectById(document->Doodads(), entry.id) : -1;
                // The code is read from the layer again and not from the second key. 0 stands for
                // an object no longer there, which skips the name lookup below.
                code = index >= 0 ? document->Doodads().At(index).key.code : 0;
            }
            // On a type entry the second key 1 marks a destructable. A placed entry keeps its type
            // code there, so its kind decides instead.
            const bool destructable = entry.kind == kEntryPlacedDestructable || entry.id2 == 1;
            const ObjectDataTableInterface* const table =
                destructable ? static_cast<const ObjectDataTableInterface*>(GetDestructableDataTable())
                             : static_cast<const ObjectDataTableInterface*>(GetDoodadDataTable());
            if (code != 0 && table != nullptr && table->GetName(code, text, sizeof text)) entry.label = text;
            entry.iconPath = ContentsIcon(kDoodadIconKey);
            break;
        }
        case kEntryRegion:
            if (document != nullptr) {
                // The id is turned into a position first; if that leads to no region, the label
                // stays empty.
                if (const Region* const region =
                        document->Regions().GetRegion(document->Regions().FindById(entry.id)))
                    entry.label = region->Name();
            }
            entry.iconPath = ContentsIcon(kRegionIconKey);
            break;
        case kEntryCamera:
            if (document != nullptr) {
                const std::int32_t index = document->Cameras().FindById(entry.id);
                if (index >= 0) entry.label = document->Cameras().GetRecord(index).name;
            }
            entry.iconPath = ContentsIcon(kCameraIconKey);
            break;
        case kEntryTrigger:
            // The range check also catches the -1 that TriggerNumbers gives for an unknown
            // trigger.
            if (sources.triggers != nullptr && entry.id >= 0 && entry.id < sources.triggers->TriggerCount()) {
                const Trigger& trigger = *sources.triggers->TriggerAt(entry.id);
                entry.label = trigger.Name();
                entry.iconPath = TriggerIcon(trigger);
            }
            break;
        case kEntryFunction:
            SetFunctionTexts(entry);
            break;
        case kEntryVariable:
            if (sources.triggers != nullptr && entry.id >= 0 &&
                entry.id < sources.triggers->Variables().GetCount())
                entry.label = sources.triggers->Variables().GetName(entry.id);
            entry.iconPath = ContentsIcon(kVariableIconKey);
            break;
        case kEntrySound:
            if (document != nullptr && entry.id >= 0 && entry.id < document->Sounds().GetCount())
                entry.label = document->Sounds().Get(entry.id).name;
            entry.iconPath = ContentsIcon(kSoundIconKeys[entry.id2 == 1 ? 1 : 0]);
            break;
        default:
            // Groups and unknown kinds leave with the texts cleared above and get no fallback
            // name. A group's label comes from MakeGroupEntry, so this function must not be run on
            // a group that should keep it.
            return;
    }
    // An empty label becomes the fallback name, so each entry that gets here has a text to show if
    // that name has one.
    entry.label = Cut(entry.label.empty() ? ContentsText(kFallbackNameKey) : entry.label);
    if (entry.iconPath.size() >= kEntryIconSize) entry.iconPath.resize(kEntryIconSize - 1);
}

// Maps an entry to the tab that lists its kind. Types, placed objects and dropped items share the
// tab of their type; groups give -1, as they belong to no single tab.
int TabOfEntryKind(const std::int32_t kind) {
    switch (kind) {
        case kEntryUnitType:
        case kEntryPlacedUnit:
            return 1;
        case kEntryItemType:
        case kEntryPlacedItem:
        case kEntryDropItem:
            return 2;
        case kEntryDoodadType:
        case kEntryPlacedDestructable:
            return 3;
        case kEntryRegion:
            return 4;
        case kEntryCamera:
            return 5;
        case kEntryTrigger:
            return 6;
        case kEntryFunction:
            return 7;
        case kEntryVariable:
            return 8;
        case kEntrySound:
            return 9;
        default:
            return -1;
    }
}

}  // namespace tessera
