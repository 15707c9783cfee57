#pragma once
// The open map's object data changes as the editor keeps them: read from the change file the map
// was loaded with (a part the map's save writes back as it stands) and written back into that part
// after every edit, so the next save carries them to the game.

#include <memory>

namespace tessera {

class MapDocument;
class ObjectModStore;

// The document's changes; an empty store for a map without any, or (logged) for a change file
// that does not read: the map's damaged part stays until the first edit replaces it.
std::unique_ptr<ObjectModStore> ReadMapObjectChanges(const MapDocument& document);
// The store, pruned, becomes the document's change file part (none for an empty store) and the
// document is marked modified. False, and the part left as it was, when the bytes could not be made.
bool WriteMapObjectChanges(ObjectModStore& store, MapDocument& document);

}  // namespace tessera
