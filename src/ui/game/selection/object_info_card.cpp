/*
 * Fills a card with the name and description of one item. SetObject stores only the object's
 * handle, and Update resolves it afresh on each call, so the card never holds a pointer to an
 * object that has gone. LoadFromDefinition binds the two texts that Update writes.
 */
#include "ui/game/selection/object_info_card.h"

#include "object/handle_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/widgets/widget.h"
#include "ui/game/selection/panel_parts.h"
#include "ui/game/selection/selection_names.h"

namespace tessera {
namespace {

namespace names = selection_names;

constexpr std::size_t kDescriptionSize = 1024;

}  // namespace

std::string ObjectTypeDescription(const std::uint32_t typeCode) {
    char text[kDescriptionSize];
    text[0] = '\0';
    // Without the table the buffer keeps the terminator set above, so the answer is an empty
    // string.
    if (const ItemDataTable* const items = GetItemDataTable())
        items->GetDescription(static_cast<TypeCode>(typeCode), text, sizeof text);
    return text;
}

ObjectInfoCard* ObjectInfoCard::Create(Frame* const parent, const std::int32_t creationValue,
                                       const std::int32_t orderValue) {
    return NewHeldFrame<ObjectInfoCard>(parent, creationValue, orderValue);
}

bool ObjectInfoCard::LoadFromDefinition(std::int32_t /*context*/, std::uint32_t /*creatorValue*/) {
    nameText_ = FindPart<TextFrame>(*this, names::kObjectName);
    descriptionText_ = FindPart<TextFrame>(*this, names::kObjectDescription);
    return nameText_ != nullptr && descriptionText_ != nullptr;
}

void ObjectInfoCard::SetObject(const Agent* const object, const bool refresh) {
    object_ = object != nullptr ? object->Handle() : kNoHandle;
    if (refresh) Update();
}

void ObjectInfoCard::Update() {
    // The cast also turns an object that is not an Item into null, so such an object hides the
    // card just as a dead item does.
    const auto* const item = dynamic_cast<const Item*>(ResolveHandle(object_));
    if (item == nullptr || item->IsDead()) {
        object_ = kNoHandle;
        Hide();
        return;
    }
    const auto type = static_cast<TypeCode>(item->typeRecord);
    SetPartText(nameText_, AbilityUI::GetName(type, 0));
    SetPartText(descriptionText_, ObjectTypeDescription(type));
    // QueuePanel::Refresh reads this visibility to learn whether the object was a live item.
    if (!IsVisible()) Show();
}

}  // namespace tessera
