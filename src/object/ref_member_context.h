#pragma once
// One agent's handle-reference members as the saved game keeps them.
//
// Some agents hold engine objects (a body, a value object, a target) in members that their own
// saved state does not write: the engine saves the objects themselves, and pass 1 restores each
// with the handle it had. What ties a member to its object is numbered instead: at a save the
// engine's pass 2 has each agent list its members (Agent::ListRefMembers), records the handle
// each one names under its number and saves the list with the agent's link; at a load it reads
// the list back and has the agent visit its members (Agent::VisitRefMembers), each taking the
// handle saved under its number again. The numbering's member calls
// (object/classes/ref_member_numbering.h) reach this context.

#include <cstdint>
#include <utility>
#include <vector>

#include "object/object_handle.h"

namespace tessera {

class HandleRef;

class RefMemberContext {
  public:
    // No agent numbers more members; a saved list that claims more is damage.
    static constexpr std::uint32_t kMaxMembers = 64;

    RefMemberContext() = default;
    explicit RefMemberContext(std::vector<ObjectHandle> saved) : handles_(std::move(saved)) {}

    // At a save: the member listed under number names the member's current handle. Numbers
    // outside [0, kMaxMembers) are not kept; a gap names nothing.
    void Record(std::int32_t number, const HandleRef& member);
    // At a load: the member visited under number takes the handle saved under it when that
    // handle names a live engine object, else none.
    void Attach(std::int32_t number, HandleRef& member) const;

    const std::vector<ObjectHandle>& Handles() const { return handles_; }

  private:
    std::vector<ObjectHandle> handles_;
};

}  // namespace tessera
