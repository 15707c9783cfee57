#pragma once
// What an ability or buff is when it must hear that a spell of its owner took effect (the fades
// that an action of the owner breaks): the spell base tells every such ability of the owner, in
// list order, once the spell's cost is paid.

namespace tessera {

class Ability;

class OwnerCastListener {
  public:
    virtual void OnOwnerCast(Ability& spell) = 0;

  protected:
    OwnerCastListener() = default;
    OwnerCastListener(const OwnerCastListener&) = default;
    OwnerCastListener& operator=(const OwnerCastListener&) = default;
    // Never destroyed through this interface: the ability is destroyed as the agent it is.
    ~OwnerCastListener() = default;
};

}  // namespace tessera
