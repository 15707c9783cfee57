#pragma once
// The open map's object data changes as the editor keeps them: read from the change file the map
// was loaded with (a part the map's save writes back as it stands) and written back into that part
// after every edit, so the next save carries them to the game. While the map is the current one
// its changes are attached to the editor's unit and item tables, so every list, palette and
// placed object of the editor sees its changed and custom types.

#include <memory>
#include <string>

namespace tessera {

class MapDocument;
class ObjectModStore;

// The changes the bytes of a change file part hold; an empty store for none, and (logged) for a
// part that does not read.
std::unique_ptr<ObjectModStore> ReadObjectChangeBytes(const std::string* bytes);
// The document's changes as its part holds them now.
std::unique_ptr<ObjectModStore> ReadMapObjectChanges(const MapDocument& document);
// The store, pruned, becomes the document's change file part (none for an empty store) and the
// document is marked modified. False, and the part left as it was, when the bytes could not be made.
bool WriteMapObjectChanges(ObjectModStore& store, MapDocument& document);

// One map's change store (the document owns it).
class MapObjectChanges {
  public:
    // A damaged part stays in the document until the first edit replaces it.
    MapObjectChanges(MapDocument& document, const std::string* bytes);
    MapObjectChanges(const MapObjectChanges&) = delete;
    MapObjectChanges& operator=(const MapObjectChanges&) = delete;
    // Taken off the tables when they hold it.
    ~MapObjectChanges();

    ObjectModStore& Store() const { return *store_; }
    // Written back into the document's part (see WriteMapObjectChanges).
    bool Commit();
    // The editor's unit and item tables answer with these changes until detached (or another
    // map's are attached).
    void AttachToTables();
    void DetachFromTables();
    bool IsAttached() const;

  private:
    MapDocument& document_;
    std::unique_ptr<ObjectModStore> store_;
};

// For its lifetime the tables answer with the store (null: the standard data), then with what
// they had before.
class TableChangesScope {
  public:
    explicit TableChangesScope(ObjectModStore* store);
    TableChangesScope(const TableChangesScope&) = delete;
    TableChangesScope& operator=(const TableChangesScope&) = delete;
    ~TableChangesScope();

  private:
    ObjectModStore* previousUnits_ = nullptr;
    ObjectModStore* previousItems_ = nullptr;
};

}  // namespace tessera
