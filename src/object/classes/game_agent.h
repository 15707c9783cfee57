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

#include "base/port.h"
#include "base/type_code.h"
#include "object/agent.h"
#include "object/classes/class_factory.h"
#include "object/classes/visible_model.h"
#include "object/type_registry.h"
#include "platform/objects/ref_object.h"

namespace tessera {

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

// Where a visible agent's model instance is saved: the model layer installs its own save and
// load (which also write and read the case of no model); at the defaults the model is not part of
// the record.
class ModelInstanceRecords {
  public:
    virtual ~ModelInstanceRecords() = default;
    virtual void Save(platform::objects::MemoryStream& /*stream*/, const ModelInstance* /*model*/) const {}
    virtual void Load(platform::objects::MemoryStream& /*stream*/,
                      platform::objects::RefPtr<ModelInstance>& /*model*/) const {}
};
// The model layer installs them.
using ModelInstanceSavePort = Port<const ModelInstanceRecords>;
// A model instance's record through the installed records (nothing at their defaults), for every agent
// that keeps a model.
void SaveModelInstance(platform::objects::MemoryStream& stream, const ModelInstance* model);
void LoadModelInstance(platform::objects::MemoryStream& stream,
                       platform::objects::RefPtr<ModelInstance>& model);

// A game agent that may show a model in the world (effects, projectiles, widgets), with the
// colour of a player on it. Its model comes from the model layer (object/classes/visible_model.h).
// The GameAgent word is its state bits: while kFlagHidden is set the model stays but is not shown.
class VisibleAgent : public AgentClass<VisibleAgent, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = kVisibleAgentCode;
    static constexpr const char* kClassName = "VisibleAgent";

    // Model flags the model operations set.
    static constexpr std::uint32_t kModelShownHighFlags = 0x3000000;
    static constexpr std::uint32_t kModelUnhiddenHighFlag = 0x4000000;
    static constexpr std::uint32_t kModelFlags = 7;
    // Sequences with this tag are applied whenever a model is set up.
    static constexpr std::uint32_t kSetUpSequenceTag = 5;
    // The user option that chooses the model detail.
    static constexpr int kDetailOption = 7;

    VisibleAgent();
    ~VisibleAgent() override;

    void Hide() { flags |= kFlagHidden; }
    // Clears the hidden bit; a model present is told it is shown again.
    void ClearHidden();
    ModelInstance* GetModel() const { return model.Get(); }
    // The model it shows: none while hidden.
    ModelInstance* GetShownModel() const { return (flags & kFlagHidden) != 0 ? nullptr : model.Get(); }
    // An operation of the family that does nothing here.
    virtual void Refresh() {}

    // --- The model (object/classes/visible_agent.cpp). ---
    // Makes a full instance when there is none; then, for a path with text, loads the file with
    // the colour of the player number, takes that colour, shows the model and sets the two
    // animation kinds.
    void SetModelByPath(const char* path, std::int32_t colourPlayer);
    // Takes the model setup's state bits and, when it names a model path, loads the model and sets
    // it up with the setup's colour, scale and time scale, placed and turned by its facing.
    void InitModelFromSpec(const ModelSpec& setup);
    // Loads another file into the model (nothing without a model or a path), with the colour index
    // passed as a player number, as the loader has it.
    void ReplaceModel(const char* path, bool clear);
    // Gives the model up.
    void ReleaseModel() { model.Reset(); }
    void RequestAnimation(const std::uint32_t* tokens, std::int32_t count, std::uint32_t flags);
    // With clear, the animations are cleared first; the flagged form adds bit 0 to the flags.
    void PlayAnimation(std::uint32_t token, std::uint32_t flags, bool clear);
    void PlayAnimationFlagged(std::uint32_t token, std::uint32_t flags, bool clear);
    void ForwardModelValue(std::int32_t value);
    // Stores the colour index (value itself, or the colour of player number value) and puts it on
    // the model when there is one.
    void SetPlayerColour(std::uint32_t value, bool isIndex);
    void ReapplyPlayerColour() { SetPlayerColour(colourIndex, true); }

    // The animation operations of widgets and effects; they do nothing here.
    virtual Real AnimationKindFirst(std::int32_t /*kind*/, std::int32_t /*a*/, std::int32_t /*b*/) {
        return 0;
    }
    virtual Real AnimationKindSecond(std::int32_t /*kind*/, std::int32_t /*a*/, std::int32_t /*b*/) {
        return 0;
    }
    virtual void ClearAnimations() {}

    // GameAgent's state, the model instance (through the model's save), then colourIndex. A load
    // does not put the colour on the model: ReapplyPlayerColour does.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    // The player colour the model shows; zero from the start so that two runs save the same bytes.
    std::uint32_t colourIndex = 0;
    platform::objects::RefPtr<ModelInstance> model;
};

}  // namespace tessera
