#pragma once
// One undo step for an edit of the map information's texts: the name, suggested players,
// description, author text, the loading screen and the flags the edit may change, with the texts
// of the map strings those fields reference (an edit of a referenced text changes the string, not
// the field). Undo and redo put back only these, so what other edits changed stays.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/map/map_info.h"
#include "world/undo_action.h"

namespace tessera {

class MapDocument;

struct MapInfoTexts {
    // The record's fields; its lists are left empty.
    MapInfo fields;
    // The referenced strings' ids and texts.
    std::vector<std::pair<std::int32_t, std::string>> strings;
};

// The fields as the document has them, with the strings that the given fields (by default these)
// reference.
MapInfoTexts ReadMapInfoTexts(MapDocument& document, const MapInfo* referencing = nullptr);

class MapInfoTextsUndo final : public UndoAction {
  public:
    // flagMask: the flags the edit may have changed.
    MapInfoTextsUndo(MapDocument& document, MapInfoTexts before, MapInfoTexts after, std::uint32_t flagMask);
    bool Undo() override;
    bool Redo() override;
    bool IsEmpty() const override;
    std::size_t MemorySize() const override { return sizeof *this; }

  private:
    void Write(const MapInfoTexts& texts);

    MapDocument& document_;
    MapInfoTexts before_;
    MapInfoTexts after_;
    std::uint32_t flagMask_;
};

// Runs the edit on the document and gives its undo step (empty when it changed nothing). The edit
// keeps a field that referenced a string on the same reference, or makes it plain.
std::unique_ptr<UndoAction> EditMapInfoTexts(MapDocument& document, std::uint32_t flagMask,
                                             const std::function<void(MapDocument&)>& edit);

}  // namespace tessera
