#include "objectdata/object_data_services.h"

namespace tessera {

const ObjectDataServices& GetObjectDataServices() {
    return ObjectDataPort::Get();
}

}  // namespace tessera
