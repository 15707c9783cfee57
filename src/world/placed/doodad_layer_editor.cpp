// The map editor's side of the doodad layer: labels, script names of destructables, the trigger
// queries and the properties dialog.
#include <algorithm>

#include "base/desktop_messages.h"
#include "base/game_text.h"
#include "platform/support/text.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/placed_model.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;
namespace support = platform::support;

constexpr std::size_t kTextSize = 260;

// The text of a string-table key; a missing key is reported once and stands for itself.
void KeyText(const char* key, char* out, const std::size_t size) {
    // GetString answers 0 for a key it does not have, and only then does the key itself become the
    // text, so the caller gets something to show either way.
    if (StringTable::GetString(key, out, size) != 0) return;
    WarnOnce(key, 1);
    support::StrCopy(out, key, size);
}

}  // namespace

// Leaves an empty string for an index outside the layer. A size of 0 returns before the first
// write, since even the terminator needs one byte.
void DoodadLayer::FormatObjectLabel(const std::int32_t index, char* const out, const std::size_t size) const {
    if (size == 0) return;
    out[0] = '\0';
    if (index < 0 || index >= Count()) return;
    char name[kTextSize] = {};
    TypeName(At(index).key.code, name, sizeof name);
    support::StrPrintF(out, size, names::kDoodadLabelFormat, name, At(index).id);
}

// Builds one line about the variation of the selected objects and returns false, with the text
// empty, when nothing is selected.
bool DoodadLayer::DescribeSelection(char* const out, const std::size_t size) const {
    if (size == 0) return false;
    out[0] = '\0';
    std::int32_t selected = 0;
    std::int32_t variation = -1;
    bool mixed = false;
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (!IsSelected(i)) continue;
        // The first selected object sets the variation that the later ones are compared with.
        // Selected variations 2, 2 and 0 end as mixed, while 2 and 2 show the number 2. The
        // starting -1 is not shown, because a selection of none returns before the text is built.
        if (selected++ == 0) {
            variation = At(i).key.variation;
        } else if (At(i).key.variation != variation) {
            mixed = true;
        }
    }
    if (selected == 0) return false;
    char label[kTextSize] = {};
    KeyText(names::kVariationLabelKey, label, sizeof label);
    char value[kTextSize] = {};
    if (mixed) {
        KeyText(names::kMixedVariationKey, value, sizeof value);
    } else {
        support::StrPrintF(value, sizeof value, names::kVariationNumberFormat, variation);
    }
    char line[kTextSize] = {};
    support::StrPrintF(line, sizeof line, names::kVariationLineFormat, label, value);
    support::StrAppend(out, line, size);
    return true;
}

// The name is built from the type code and the object's id, not from its index: a BCrt with id 0
// gives gg_dest_BCrt_0000. This method also does the range and type checks for FindByScriptName
// and IsUsedByTriggers, so its false must keep covering a bad index as well as a doodad.
bool DoodadLayer::GetScriptName(const std::int32_t index, char* const out, const std::size_t size) const {
    if (size > 0) out[0] = '\0';
    if (index < 0 || index >= Count() || !IsDestructable(At(index))) return false;
    char code[kTypeCodeTextSize] = {};
    CodeToString(At(index).key.code, code);
    support::StrPrintF(out, size, names::kScriptNameFormat, names::kScriptNamePrefix, code, At(index).id);
    return true;
}

// Same form as the script name, but with the type's display name in place of its code: a Crate
// with id 0 gives gg_dest_Crate_0000. FindByScriptName does not match these labels, because it
// compares with GetScriptName.
bool DoodadLayer::GetDisplayLabel(const std::int32_t index, char* const out, const std::size_t size) const {
    if (size > 0) out[0] = '\0';
    if (index < 0 || index >= Count() || !IsDestructable(At(index))) return false;
    char name[kTextSize] = {};
    TypeName(At(index).key.code, name, sizeof name);
    // remove_if moves the kept characters to the front and returns their new end. The terminator
    // has to be written there, or the leftover tail of the old name would stay in the label.
    char* const end = std::remove_if(name, name + std::char_traits<char>::length(name), [](const char c) {
        return std::char_traits<char>::find(names::kLabelStrippedCharacters,
                                            std::char_traits<char>::length(names::kLabelStrippedCharacters),
                                            c) != nullptr;
    });
    *end = '\0';
    support::StrPrintF(out, size, names::kDisplayLabelFormat, names::kScriptNamePrefix, name, At(index).id);
    return true;
}

// Builds the script name of one object after another and returns the first index that matches,
// else -1. Doodads drop out because GetScriptName refuses them.
std::int32_t DoodadLayer::FindByScriptName(const char* const name) const {
    if (name == nullptr) return -1;
    for (std::int32_t i = 0; i < Count(); ++i) {
        char script[kTextSize];
        if (GetScriptName(i, script, sizeof script) && support::StrCompare(script, name) == 0) return i;
    }
    return -1;
}

std::int32_t DoodadLayer::GetSelectedScriptKind(char* const out, const std::size_t size) const {
    std::int32_t only = -1;
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (!IsSelected(i)) continue;
        // A second selected object settles the answer, so the scan stops here. On each path that
        // returns -1 the caller's buffer stays as it was.
        if (only >= 0) return -1;
        only = i;
    }
    if (only < 0) return -1;
    if (!IsDestructable(At(only))) return -1;
    if (out != nullptr) GetScriptName(only, out, size);
    return 2;
}

bool DoodadLayer::IsUsedByTriggers(const std::int32_t index, const bool all) const {
    const EditorLayerClient* const client = Client();
    char script[kTextSize];
    if (client == nullptr || !GetScriptName(index, script, sizeof script)) return false;
    return client->IsNameUsedByTriggers(script, all);
}

void DoodadLayer::EditProperties(const std::int32_t index) {
    if (index < 0 || index >= Count()) return;
    editSelection_.assign(1, index);
    OpenProperties();
}

void DoodadLayer::EditSelectedProperties() {
    editSelection_.clear();
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (IsSelected(i)) editSelection_.push_back(i);
    }
    OpenProperties();
    // The dialog works from the indices copied into editSelection_, so clearing the selection here
    // does not take its objects away.
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (IsSelected(i)) SelectObject(i, false);
    }
}

void DoodadLayer::OpenProperties() {
    if (dialog_ != nullptr || DoodadPropertiesDialogPort::IsDefault()) return;
    // The dialog of the previous session was only set aside by CloseProperties. This is a point
    // outside its callback, where it can be destroyed.
    closedDialog_.reset();
    dialog_ = DoodadPropertiesDialogPort::Get().Open(editorWindow_);
    if (dialog_ == nullptr) return;
    // The context must be a DoodadLayer pointer, as CloseProperties casts it back to exactly that
    // type; the class has several bases, and a pointer to one of them could differ. It is set
    // before Show, so a dialog that closes during Show already reaches the layer.
    dialog_->SetCloseCallback(&DoodadLayer::CloseProperties, this);
    std::vector<DoodadPropertiesRecord> records;
    for (const std::int32_t index : editSelection_) {
        const PlacedObject& record = At(index);
        const PlacementKey& key = record.key;
        // The values are matched to the members of DoodadPropertiesRecord by position, so the
        // order here must follow the struct. The records keep the order of editSelection_, which
        // CloseProperties relies on to pair them again.
        records.push_back({key.code,
                           key.variation,
                           key.x,
                           key.y,
                           key.z,
                           key.facing,
                           {key.scaleX, key.scaleY, key.scaleZ},
                           record.id,
                           GetLife(index)});
    }
    dialog_->SetRecords(records);
    dialog_->Show();
}

// Checks all the edits before it applies the first one, so a refused revival changes no object and
// the 0 keeps the dialog open. Cancelling skips both passes and goes straight to the clean-up.
int DoodadLayer::CloseProperties(void* const context, const bool ok,
                                 const std::vector<DoodadPropertiesRecord>& records) {
    DoodadLayer& layer = *static_cast<DoodadLayer*>(context);
    if (ok) {
        const std::size_t count = std::min(records.size(), layer.editSelection_.size());
        for (std::size_t i = 0; i < count; ++i) {
            const std::int32_t index = layer.editSelection_[i];
            if (index < 0 || index >= layer.Count()) continue;
            const PlacedObject& record = layer.At(index);
            // Only a destructable going from life 0 to a life above 0 needs room to revive. An
            // edit from 40 to 80, or from 40 to 0, passes without the test.
            if (layer.IsDestructable(record) && record.life == 0 && records[i].life > 0 &&
                layer.CanRevive(index) == 0) {
                char text[kTextSize] = {};
                KeyText(names::kReviveBlockedKey, text, sizeof text);
                ShowMessageText(text, "");
                return 0;
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::int32_t index = layer.editSelection_[i];
            if (index < 0 || index >= layer.Count()) continue;
            const DoodadPropertiesRecord& edited = records[i];
            PlacementKey key = layer.At(index).key;
            // ChangeKey needs the old key and the new one, so the old one is copied before the
            // edits are written over it.
            const PlacementKey before = key;
            key.code = edited.code;
            key.variation = edited.variation;
            key.x = edited.x;
            key.y = edited.y;
            key.z = edited.z;
            key.facing = edited.facing;
            key.scaleX = edited.scale[0];
            key.scaleY = edited.scale[1];
            key.scaleZ = edited.scale[2];
            layer.ChangeKey(before, key);
            // The object is looked up again by its new key instead of trusting the old index. With
            // force off, an unchanged life does not restart the animation; a changed one plays the
            // birth or the death.
            const std::int32_t found = layer.FindByKey(key);
            if (found >= 0) layer.SetLife(layer.At(found), edited.life, true, false);
        }
    }
    layer.editSelection_.clear();
    // The dialog calls back from inside itself: it is destroyed later, not while it runs.
    layer.closedDialog_ = std::move(layer.dialog_);
    return 1;
}

std::int32_t DoodadLayer::ToggleModelOption() {
    modelOptionWord_ = modelOptionWord_ != 0 ? 0 : 1;
    SetModelOption(modelOptionWord_);
    PlacedModelLoader* const loader = GetPlacedModelLoader();
    for (std::int32_t i = 0; i < Count(); ++i) {
        PlacedObject& record = At(i);
        char name[kTextSize] = {};
        // An object whose own model failed shows the fallback model, so it is that name which has
        // to leave the loader.
        if ((record.flags & kPlacedModelFailed) != 0) {
            StringTable::GetString(names::kFallbackModelKey, name, sizeof name);
        } else {
            ModelName(record, name, sizeof name);
        }
        // The order matters: the loader forgets the model before the object releases its own and
        // loads again, so the new load is not answered from what the loader held under the earlier
        // option.
        if (loader != nullptr) loader->Evict(name);
        ReleaseModel(record);
        LoadModel(record, true);
    }
    return modelOptionWord_;
}

}  // namespace tessera
