#pragma once
// The ability framework's part of the object-type data services: the game-side item data index.
// Until the framework's own index exists, this one reads the item table with the loaded map's
// changes first.

namespace tessera {

class ItemDataIndex;
class ObjectDataServiceParts;

// Made on first use.
ItemDataIndex* GetItemDataIndex();
void ReleaseItemDataIndex();

void FillAbilityServices(ObjectDataServiceParts& services);

}  // namespace tessera
