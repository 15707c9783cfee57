#pragma once
// The world's part of the object-type data services: the map strings the change store keeps its
// texts in, and the base name of the loaded map's part files.

namespace tessera {

class ObjectDataServiceParts;

void FillWorldObjectDataServices(ObjectDataServiceParts& services);

}  // namespace tessera
