#include "objectdata/object_data_services.h"

#include <utility>

namespace tessera {
namespace {

ObjectDataServices& Services() {
    static ObjectDataServices services;
    return services;
}

}  // namespace

void SetObjectDataServices(ObjectDataServices services) {
    Services() = std::move(services);
}

const ObjectDataServices& GetObjectDataServices() {
    return Services();
}

}  // namespace tessera
