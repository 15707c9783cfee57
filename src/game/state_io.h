#pragma once
// The game state's saved form: the transfer pattern of platform/objects/state_transfer.h with the
// object handles of the game's objects, saved as their index and serial.

#include "object/object_handle.h"
#include "platform/objects/state_transfer.h"

namespace tessera {

class StateWriter : public platform::objects::BasicStateWriter {
  public:
    using BasicStateWriter::BasicStateWriter;

    void Handle(const ObjectHandle& handle) {
        stream_.WriteInt32(handle.index);
        stream_.WriteInt32(handle.serial);
    }
};

class StateReader : public platform::objects::BasicStateReader {
  public:
    using BasicStateReader::BasicStateReader;

    void Handle(ObjectHandle& handle) {
        handle.index = stream_.ReadInt32();
        handle.serial = stream_.ReadInt32();
    }
};

}  // namespace tessera
