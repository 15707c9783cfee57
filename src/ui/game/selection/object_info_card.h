#pragma once
// The card of a selected object that is not a unit (an item on the ground): its type's name and
// description. The card keeps the object by handle, so an object that is gone hides it.

#include <cstdint>
#include <string>

#include "object/object_handle.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/text_frame.h"

namespace tessera {

class Agent;

class ObjectInfoCard final : public LayoutFrame {
  public:
    static ObjectInfoCard* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    using LayoutFrame::LayoutFrame;

    // The two texts are required.
    bool LoadFromDefinition(std::int32_t context, std::uint32_t creatorValue) override;
    // Keeps any object; with refresh the card is filled at once.
    void SetObject(const Agent* object, bool refresh);
    // Shows the live object's name and description, or drops a gone one and hides.
    void Update();

    TextFrame* nameText() const { return nameText_; }
    TextFrame* descriptionText() const { return descriptionText_; }

  private:
    ~ObjectInfoCard() override = default;
    ObjectHandle object_;
    TextFrame* nameText_ = nullptr;
    TextFrame* descriptionText_ = nullptr;
};

// The description of an item type from the item data; empty for other types.
std::string ObjectTypeDescription(std::uint32_t typeCode);

}  // namespace tessera
