#pragma once
// The open map's object data changes as the palettes need them: the editor's unit and item tables
// know a map's custom types only while a change store is attached to them, which the object
// editor does once it is opened. Until then (and after it let go) this holder attaches a store
// read from the map, so the palettes list the map's custom types from the start; a store the
// object editor attached takes precedence, and this one is dropped.

#include <memory>

namespace tessera {

class MapDocument;
class ObjectModStore;

class MapTypeChanges {
  public:
    MapTypeChanges();
    ~MapTypeChanges();
    MapTypeChanges(const MapTypeChanges&) = delete;
    MapTypeChanges& operator=(const MapTypeChanges&) = delete;

    // With no store attached, the document's is read and attached (none without a document);
    // with another one attached, this holder's goes.
    void Refresh(const MapDocument* document);
    // This holder's store leaves the tables (another one stays).
    void Detach();
    bool IsAttached() const;

  private:
    std::unique_ptr<ObjectModStore> store_;
};

}  // namespace tessera
