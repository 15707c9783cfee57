#pragma once
// The roots of the game's classes: GameAgent ("+q5a"), every game object's base, and
// VisibleAgent ("+q5i"), a game agent that may show a model.
//
// A game class derives from one of them (or below) through the class pattern:
//
//   class Order : public AgentClass<Order, GameAgent> { ... };   // object/classes/class_factory.h
//
// Its SaveState / LoadState override, when it has state outside its field block, calls the
// parent's first: GameAgent's writes Agent's record and then one subscription block for each of
// the 1,024 order ids.

#include <cstdint>

#include "base/type_code.h"
#include "object/agent.h"
#include "object/classes/class_factory.h"
#include "object/type_registry.h"

namespace tessera {

class ModelInstance;

inline constexpr TypeCode kVisibleAgentCode = CodeFromString("+q5i");

class GameAgent : public AgentClass<GameAgent, Agent> {
  public:
    static constexpr TypeCode kTypeCode = kGameAgentCode;
    static constexpr const char* kClassName = "GameAgent";

    // Hidden: a visible agent shows no model while it is set.
    static constexpr std::uint32_t kFlagHidden = 0x1;

    // The order ids whose subscription blocks every game agent saves, in ascending order.
    static constexpr std::uint32_t kFirstOrderId = 0xD0000;
    static constexpr std::uint32_t kOrderIdCount = 0x400;
    static constexpr std::uint32_t kOrderBlockLimit = 0x400;

    std::uint32_t Flags() const { return flags; }
    virtual void SetFlags(std::uint32_t value) { flags = value; }
    // The owner player's index; -1 for an agent that has none (units answer theirs).
    virtual std::int32_t OwnerPlayerIndex() const { return -1; }

    // Operations whose callers lie in other layers; every game agent keeps these answers.
    // Answers count + 1.
    virtual std::int32_t CountPlusOne(std::int32_t context, std::int32_t count);
    // Answers total + count and takes the block over: a non-null one goes back to the tagged heap.
    virtual std::int32_t AddCountAndFreeBlock(std::int32_t context, std::int32_t count, void* block,
                                              std::int32_t total);
    // Takes the block over: a non-null one goes back to the tagged heap.
    virtual void FreeBlock(std::int32_t context, std::int32_t count, void* block);
    // Ignores both values.
    virtual void IgnoreValues(std::int32_t first, std::int32_t second);

    // Agent's record, then the blocks of the order ids.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("flags", self.flags);
    }

    std::uint32_t flags = 0;
};

// Where a visible agent's model instance is saved: the model layer registers its own save and
// load; without them the model is not part of the record.
struct ModelInstanceSaveHooks {
    void (*save)(platform::objects::MemoryStream& stream, const ModelInstance* model) = nullptr;
    void (*load)(platform::objects::MemoryStream& stream, ModelInstance*& model) = nullptr;
};
// Null removes them. The hooks are held by address.
void SetModelInstanceSaveHooks(const ModelInstanceSaveHooks* hooks);

class VisibleAgent : public AgentClass<VisibleAgent, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kVisibleAgentCode;
    static constexpr const char* kClassName = "VisibleAgent";

    void Hide() { flags |= kFlagHidden; }
    // The model it shows: none while hidden.
    ModelInstance* ShownModel() const { return (flags & kFlagHidden) != 0 ? nullptr : model; }
    // An operation of the family that does nothing here.
    virtual void Refresh() {}

    // GameAgent's state, the model instance (through the model's save), then visibleWord.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    // Saved after the model; zero from the start so that two runs save the same bytes.
    std::uint32_t visibleWord = 0;
    // Belongs to the model layer.
    ModelInstance* model = nullptr;
};

}  // namespace tessera
