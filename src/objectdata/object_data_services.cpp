/*
 * Each ObjectDataServiceParts override tests its callback before the call, because invoking an
 * empty std::function throws; an unset one gives a null pointer or the base class answer.
 * GetObjectDataServices returns whatever ObjectDataPort holds at that moment.
 */
#include "objectdata/object_data_services.h"

#include "objectdata/map_string_table.h"

namespace tessera {

std::unique_ptr<MapStringTable> ObjectDataServices::CreateMapStrings() const {
    return nullptr;
}

int ObjectDataServices::GetDefinitionString(const char* /*name*/, char* const out,
                                            const std::size_t size) const {
    // With size 0 there is no room even for the terminator, so nothing is written.
    if (out != nullptr && size != 0) out[0] = '\0';
    return 0;
}

std::unique_ptr<MapStringTable> ObjectDataServiceParts::CreateMapStrings() const {
    return createMapStrings ? createMapStrings() : nullptr;
}

platform::objects::RefPtr<platform::objects::RefObject> ObjectDataServiceParts::MakePathingFootprint(
    const char* const texture, const TypeCode code) const {
    return makePathingFootprint ? makePathingFootprint(texture, code)
                                : platform::objects::RefPtr<platform::objects::RefObject>();
}

int ObjectDataServiceParts::GetDefinitionString(const char* const name, char* const out,
                                                const std::size_t size) const {
    // The qualified name calls the base version directly; an unqualified call would land back here
    // and recurse without end.
    return getDefinitionString ? getDefinitionString(name, out, size)
                               : ObjectDataServices::GetDefinitionString(name, out, size);
}

const ObjectDataServices& GetObjectDataServices() {
    return ObjectDataPort::Get();
}

}  // namespace tessera
