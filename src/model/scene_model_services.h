#pragma once
// The model layer's answers to the object model and the interface: visible agents' instances
// (VisibleModelServices), what instance lists ask of an instance (ModelInstanceScene), and the
// save hooks of the agents' instance records. StartModelResources installs them.

#include <cstdint>

#include "base/port.h"
#include "base/string_int_table.h"

namespace tessera {

// The word tables that turn sequence, attachment and node names into tokens. The simulation
// supplies them (the model layer does not know the words); each may answer null, as the defaults
// do: names give no tokens.
class InstanceNameTables {
  public:
    virtual ~InstanceNameTables() = default;
    virtual const StringIntTable* SequenceNames() const { return nullptr; }
    virtual const StringIntTable* AttachmentNames() const { return nullptr; }
    virtual const StringIntTable* NodeNames() const { return nullptr; }
};
// Installed with the placed models' loader (src/entry/placed_model_loader.cpp).
using InstanceNameTablePort = Port<const InstanceNameTables>;
const StringIntTable* InstanceSequenceNames();
const StringIntTable* InstanceAttachmentNames();
const StringIntTable* InstanceNodeNames();

// The replaceable texture id the models paint in their player's colour.
inline constexpr std::int32_t kTeamColourTextureId = 1;

void InstallSceneModelServices();
void RemoveSceneModelServices();

// Renders the instances the world view advances (the agents') by the shared step, and queues the
// visible ones that are not switched hidden for the next flush.
void DrawWorldModelInstances();

}  // namespace tessera
