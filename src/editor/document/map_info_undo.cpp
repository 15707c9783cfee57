/*
 * Takes a snapshot of the map information's texts before and after an edit and keeps the pair as
 * one undo step. A snapshot holds the record's fields and, beside them, the texts of the map
 * strings those fields refer to. EditMapInfoTexts reads both snapshots around the edit; undo and
 * redo then write one of them back through the same function. The comparison and the writing walk
 * the same ordered list of text fields, so a field added to that list is covered by both.
 */
#include "editor/document/map_info_undo.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "editor/document/map_document.h"
#include "world/map/map_strings.h"

namespace tessera {
namespace {

// Points into a character array of a MapInfo and gives its full capacity, so it is valid only
// while that record lives.
struct TextField {
    char* text;
    std::size_t size;
};

// The text fields the step covers, in a fixed order.
std::array<TextField, 7> TextFields(MapInfo& info) {
    // Callers pair the entries of two records by index, so the order has to be the same for each
    // call. The pointers are writable, which is why callers with a const record pass a copy.
    return {{{info.name, sizeof info.name},
             {info.suggestedPlayers, sizeof info.suggestedPlayers},
             {info.description, sizeof info.description},
             {info.text97, sizeof info.text97},
             {info.screenA.title, sizeof info.screenA.title},
             {info.screenA.subtitle, sizeof info.screenA.subtitle},
             {info.screenA.text, sizeof info.screenA.text}}};
}

}  // namespace

MapInfoTexts ReadMapInfoTexts(MapDocument& document, const MapInfo* const referencing) {
    MapInfoTexts texts;
    texts.fields = document.Info();
    // The lists are not the step's: no copy of them is kept.
    texts.fields.players.clear();
    texts.fields.forces.clear();
    texts.fields.codeListA.clear();
    texts.fields.codeListB.clear();
    texts.fields.randomGroups.clear();
    // The references may come from another record than the fields: the snapshot after an edit
    // follows the references from before it.
    MapInfo source = referencing != nullptr ? *referencing : texts.fields;
    const MapStrings& strings = document.Strings();
    for (const TextField& field : TextFields(source)) {
        // The length is bounded by the array, so a text that fills it without a terminator is not
        // read past its end.
        const std::string value(field.text, strnlen(field.text, field.size));
        const std::int32_t id = MapStrings::ParseReference(value.c_str());
        const bool listed = std::any_of(texts.strings.begin(), texts.strings.end(),
                                        [id](const auto& entry) { return entry.first == id; });
        // A negative id means plain text. Two fields may refer to the same string, which is kept
        // once.
        if (id < 0 || listed) continue;
        if (const char* const text = strings.GetText(id)) texts.strings.emplace_back(id, text);
    }
    return texts;
}

MapInfoTextsUndo::MapInfoTextsUndo(MapDocument& document, MapInfoTexts before, MapInfoTexts after,
                                   const std::uint32_t flagMask)
    : document_(document), before_(std::move(before)), after_(std::move(after)), flagMask_(flagMask) {}

// Only flags under the mask count. With flags 0b0101 before and 0b0111 after, a mask of 0b0010
// reports a change and a mask of 0b1000 does not.
bool MapInfoTextsUndo::IsEmpty() const {
    MapInfo before = before_.fields;
    MapInfo after = after_.fields;
    if (before_.strings != after_.strings || ((before.flags ^ after.flags) & flagMask_) != 0 ||
        before.screenA.index != after.screenA.index)
        return false;
    const auto a = TextFields(before);
    const auto b = TextFields(after);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // What follows a text's end is not part of it.
        if (std::strncmp(a[i].text, b[i].text, a[i].size) != 0) return false;
    }
    return true;
}

void MapInfoTextsUndo::Write(const MapInfoTexts& texts) {
    MapInfo& info = document_.Info();
    MapInfo source = texts.fields;
    const auto to = TextFields(info);
    const auto from = TextFields(source);
    for (std::size_t i = 0; i < to.size(); ++i) std::memcpy(to[i].text, from[i].text, to[i].size);
    info.screenA.index = source.screenA.index;
    // Bits outside the mask keep their present value. Present flags 0b1100, mask 0b0110 and stored
    // flags 0b0011 give 0b1000 | 0b0010 = 0b1010.
    info.flags = (info.flags & ~flagMask_) | (source.flags & flagMask_);
    for (const auto& [id, text] : texts.strings) document_.Strings().SetText(id, text.c_str());
    document_.SetModified(true);
}

bool MapInfoTextsUndo::Undo() {
    Write(before_);
    return true;
}

bool MapInfoTextsUndo::Redo() {
    Write(after_);
    return true;
}

std::unique_ptr<UndoAction> EditMapInfoTexts(MapDocument& document, const std::uint32_t flagMask,
                                             const std::function<void(MapDocument&)>& edit) {
    MapInfoTexts before = ReadMapInfoTexts(document);
    edit(document);
    // Reading by the old references keeps both snapshots on the same ids. If the edit turns a
    // reference to string 12 into plain text, string 12 is still looked up here, so it doesn't
    // count as changed merely because the field let go of it.
    MapInfoTexts after = ReadMapInfoTexts(document, &before.fields);
    return std::make_unique<MapInfoTextsUndo>(document, std::move(before), std::move(after), flagMask);
}

}  // namespace tessera
