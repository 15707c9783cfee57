#pragma once
// What an item's abilities hear from the inventory beyond a spell's own slot and charges: the
// slot the item lies in (the orbs and the life steal keep it), and that the item is now carried,
// so that art meant for the carrier shows on it.

#include <cstdint>

namespace tessera {

class ItemCarriedAbility {
  public:
    virtual void TakeItemSlot(std::int32_t /*slot*/) {}
    virtual void ShowCarriedArt() {}

  protected:
    ~ItemCarriedAbility() = default;
};

}  // namespace tessera
