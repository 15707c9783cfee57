/*
 * Answers for a program without units or a world: nothing can be located, and everything may be
 * heard.
 */
#include "sound/sound_agent_view.h"

#include "base/port.h"
#include "object/handle_table.h"

namespace tessera {

// The none handle never reaches the handle table.
Agent* SoundAgentView::Resolve(const ObjectHandle handle) const {
    return handle.IsNone() ? nullptr : ResolveHandle(handle);
}
bool SoundAgentView::IsUnit(const Agent&) const {
    return false;
}
// Leaves the output untouched, so a caller may read it only after true.
bool SoundAgentView::Locate(const Agent&, float*) const {
    return false;
}
bool SoundAgentView::Audible(const Agent&, int) const {
    return true;
}
bool SoundAgentView::HeardAsOwn(const Agent&) const {
    return true;
}
bool SoundAgentView::PointAudible(const float*, int) const {
    return true;
}
float SoundAgentView::GroundHeight(float, float) const {
    return 0.0f;
}

const SoundAgentView& GetSoundAgentView() {
    return SoundAgentViewPort::Get();
}

}  // namespace tessera
