#pragma once
// The objects a game start keeps between session events: the current setup model and the current
// slot group model, one of each at a time, both speaking to the live session.

#include <cstdint>

namespace tessera::frontend {

class GameSetupModel;
class SlotGroupModel;

// Replaces the current setup model by a new one for the record, in the mode; answers it.
GameSetupModel& CreateSetupModel(int record, std::uint32_t mode);
GameSetupModel* GetSetupModel();
void ReleaseSetupModel();

// Replaces the current slot group model by a new one of the size; answers it.
SlotGroupModel& CreateSlotGroupModel(int record, std::uint32_t slotCount);
SlotGroupModel* GetSlotGroupModel();
void ReleaseSlotGroupModel();

// Both; at the end of start-up and at shut-down.
void ReleaseGameStartObjects();

}  // namespace tessera::frontend
