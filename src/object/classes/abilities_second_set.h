#pragma once
// Ability classes of the second set whose bases are the cast-through-order abilities ("AAbt",
// "AAsp", "AAsm"), the spell bases of spell_bases.h or the ability root itself. What they do in play belongs
// to the ability framework; here are their members, field blocks, states and the answers of their own small
// operations.
//
// kAnswers: see AbilityAnswers (ability_interface.h).
//
// Field blocks: the parent's, then the class's own items. States: the parent's, then what the
// class lists (timers through their own records, counted pointers as index and serial or -1, -1).

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/abilities_first_set.h"
#include "object/classes/ability_base.h"
#include "object/classes/ability_bases.h"
#include "object/classes/class_factory.h"
#include "object/classes/effect_objects.h"
#include "object/classes/spell_bases.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "object/watcher_ref.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class AbilityAHav : public AgentClass<AbilityAHav, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHav");
    static constexpr const char* kClassName = "AHav";
    static constexpr AbilityAnswers<3> kAnswers = {0xD0076, 2, 1};
    // While this GameAgent flag is set the ability's value is zero.
    static constexpr std::uint32_t kFlagSuppressed = 0x10000;

    // Zero while kFlagSuppressed is set, else one half.
    Real GetAvatarValue() const { return (flags & kFlagSuppressed) != 0 ? kRealZero : 0.5f; }

    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("avatarHandle", self.avatarHandle);
    }

    AgentHandleField avatarHandle;
    TimerMember avatarTimer;
};

class AbilityAHds : public AgentClass<AbilityAHds, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHds");
    static constexpr const char* kClassName = "AHds";
    static constexpr AbilityAnswers<5> kAnswers = {0xD007A, 0xD007B, 2, 2, 1};
};

class AbilityAHfa : public AgentClass<AbilityAHfa, AbilityAHRa> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHfa");
    static constexpr const char* kClassName = "AHfa";
    static constexpr AbilityAnswers<4> kAnswers = {0xD00CE, 0xD00CF, 0xD00CD, 9};
};

// The single order-id answer of each class below is its base order id.
class AbilityACad : public AgentClass<AbilityACad, AbilityAUan> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ACad");
    static constexpr const char* kClassName = "ACad";
    static constexpr AbilityAnswers<5> kAnswers = {0x100001, 20, 0, 1, 0xD0116};

    std::uint32_t GetOrderId() const override { return kAnswers[4]; }
    // Per-level slot 7 at the current level.
    Real GetLevelSlot7() const { return LevelValue(7); }
};

class AbilityAIan : public AgentClass<AbilityAIan, AbilityAUan> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIan");
    static constexpr const char* kClassName = "AIan";
    static constexpr AbilityAnswers<1> kAnswers = {0xD0122};

    std::uint32_t GetOrderId() const override { return kAnswers[0]; }
};

class AbilityACtb : public AgentClass<AbilityACtb, AbilityAHtb> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ACtb");
    static constexpr const char* kClassName = "ACtb";
    static constexpr AbilityAnswers<2> kAnswers = {0x8000, 0xD011C};

    std::uint32_t GetOrderId() const override { return kAnswers[1]; }
};

class AbilityACtc : public AgentClass<AbilityACtc, AbilityAHtc> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ACtc");
    static constexpr const char* kClassName = "ACtc";
    static constexpr AbilityAnswers<4> kAnswers = {1, 0x8000, 1, 0xD011D};

    std::uint32_t GetOrderId() const override { return kAnswers[3]; }
    // Raises blockCount by one. From 0: refreshes the owner's command card and answers what
    // that answers; otherwise answers the count before the raise.
    std::int32_t AddBlock();
    // The framework's block lowering, then its release of an item-bound ability.
    void RemoveBlock();
};

class AbilityACdv : public AgentClass<AbilityACdv, AbilityAdev> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ACdv");
    static constexpr const char* kClassName = "ACdv";
    static constexpr AbilityAnswers<3> kAnswers = {0x6100008, 0, 0xD0117};

    std::uint32_t GetOrderId() const override { return kAnswers[2]; }
};

class AbilityBtrv : public AgentClass<AbilityBtrv, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Btrv");
    static constexpr const char* kClassName = "Btrv";
    static constexpr AbilityAnswers<1> kAnswers = {0};
};

class AbilityAeye : public AgentClass<AbilityAeye, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aeye");
    static constexpr const char* kClassName = "Aeye";
    static constexpr AbilityAnswers<2> kAnswers = {0x100004, 0xD0089};
    static constexpr TypeCode kEyeUnitCode = CodeFromString("oeye");
    static constexpr TypeCode kEyeBuffCode = CodeFromString("Beye");
    // The target point is refused with this status where the ground cannot carry the eye.
    static constexpr std::int32_t kStatusUnpathable = 58;
    static constexpr std::uint8_t kPathFlags = 2;
    // Where the eye's facing is read from (a number of degrees).
    static constexpr const char* kFacingSection = "Misc";
    static constexpr const char* kFacingKey = "SentryWardFacing";

    // The framework's point check first (its non-zero status is answered as it is); then
    // kStatusUnpathable where the point fails the high pathing test with kPathFlags, else 0.
    std::int32_t CheckPointTarget(const Vector2& point);
    // Places the eye unit at the point for the owner's player, facing the quarter facing of the
    // game constant, and gives it a "Beye" buff for the ability's slot-5 value plus spellValueD.
    // Nothing when there is no owner or the unit or the buff cannot be made.
    void PlaceEye(Real x, Real y);
};

class AbilityAhwd : public AgentClass<AbilityAhwd, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ahwd");
    static constexpr const char* kClassName = "Ahwd";
    static constexpr AbilityAnswers<2> kAnswers = {0x1100004, 0xD008D};
    // The ability whose data row the ward's value comes from, and its per-level column names.
    static constexpr TypeCode kDataAbilityCode = CodeFromString("Aoar");
    static constexpr std::array<const char*, 3> kValueColumns = {"DataA1", "DataA2", "DataA3"};

    // The "Aoar" row's value in the level-1 column.
    Real GetWardValue() const;

    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    TimerMember wardTimer;
};

class AbilityAOmi : public AgentClass<AbilityAOmi, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOmi");
    static constexpr const char* kClassName = "AOmi";
    static constexpr AbilityAnswers<5> kAnswers = {0, 1, 0, 0xD009B, 1};
    static constexpr std::int32_t kImageSlots = 10;

    // Field block: AAsp's, then imageHandle, the images (count, then that many handles) and
    // imageWord. State: AAsp's, then imageTimer, then imageEffect as its link index and serial.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("imageHandle", self.imageHandle);
        v("images", self.images);
        v("imageWord", self.imageWord);
    }

    AgentHandleField imageHandle;
    CountedArray<AgentHandleField, kImageSlots> images;
    TimerMember imageTimer;
    // Zero from the start so that two runs save the same bytes.
    std::uint32_t imageWord = 0;
    TypedRef<EffectObject::kTypeCode> imageEffect;
};

class AbilityAIil : public AgentClass<AbilityAIil, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIil");
    static constexpr const char* kClassName = "AIil";
    static constexpr AbilityAnswers<4> kAnswers = {0xD0132, 0, 10, 2};

    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    platform::objects::RefPtr<PositionListenerRef> watchRef;
};

class AbilityAOsf : public AgentClass<AbilityAOsf, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOsf");
    static constexpr const char* kClassName = "AOsf";
    static constexpr AbilityAnswers<3> kAnswers = {0xD009E, 0x100001, 1};

    // AAsp's state, then the spirits' count and that many words.
    void SaveState(platform::objects::MemoryStream& stream) override;
    // A stored count above the current one (3 when it is 0) fails the stream, words untouched.
    void LoadState(platform::objects::MemoryStream& stream) override;

    CountedArray<std::uint32_t, 3> spiritWords;
};

class AbilityAcyc : public AgentClass<AbilityAcyc, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Acyc");
    static constexpr const char* kClassName = "Acyc";
    static constexpr AbilityAnswers<1> kAnswers = {0xD00B0};

    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    platform::objects::RefPtr<PositionListenerRef> watchRef;
};

class AbilityAeat : public AgentClass<AbilityAeat, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aeat");
    static constexpr const char* kClassName = "Aeat";
    static constexpr AbilityAnswers<4> kAnswers = {0x2108008, 0xD00B2, 0, 1};

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("eatValue", self.eatValue);
    }

    RealMember eatValue;
};

class AbilityAroa : public AgentClass<AbilityAroa, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aroa");
    static constexpr const char* kClassName = "Aroa";
    static constexpr AbilityAnswers<2> kAnswers = {0xD00C4, 0x100001};
};

class AbilityAshm : public AgentClass<AbilityAshm, AbilityAAbt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ashm");
    static constexpr const char* kClassName = "Ashm";
    static constexpr AbilityAnswers<3> kAnswers = {0xD00A3, 0x4000001, 1};

    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("shadowValueA", self.shadowValueA);
        v("shadowValueB", self.shadowValueB);
        v("shadowValueC", self.shadowValueC);
    }

    RealMember shadowValueA;
    RealMember shadowValueB;
    RealMember shadowValueC;
    TimerMember shadowTimer;
};

class AbilityAEfn : public AgentClass<AbilityAEfn, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEfn");
    static constexpr const char* kClassName = "AEfn";
    static constexpr AbilityAnswers<2> kAnswers = {0x1100004, 0xD00D0};

    // Per-level slot 7 at the current level.
    Real GetLevelSlot7() const { return LevelValue(7); }
};

class AbilityAEmb : public AgentClass<AbilityAEmb, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEmb");
    static constexpr const char* kClassName = "AEmb";
    static constexpr AbilityAnswers<1> kAnswers = {0xD00D3};

    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("embersHandle", self.embersHandle);
    }

    AgentHandleField embersHandle;
    TimerMember embersTimer;
};

class AbilityAesn : public AgentClass<AbilityAesn, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aesn");
    static constexpr const char* kClassName = "Aesn";
    static constexpr AbilityAnswers<2> kAnswers = {0xD00D6, 0x6108008};

    // AAsm's state, then watchRef, then sentinelTimer.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("sentinelWord", self.sentinelWord);
    }

    std::uint32_t sentinelWord = 0;
    platform::objects::RefPtr<PositionListenerRef> watchRef;
    TimerMember sentinelTimer;
};

class AbilityAbrf : public AgentClass<AbilityAbrf, AbilityAmor> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Abrf");
    static constexpr const char* kClassName = "Abrf";
    static constexpr AbilityAnswers<4> kAnswers = {0xD00AA, 0xD00AB, 2, 2};

    // Every item of Amor's state, then formTimer.
    void SaveState(platform::objects::MemoryStream& stream) override;
    void LoadState(platform::objects::MemoryStream& stream) override;

    TimerMember formTimer;
};

class AbilityAfae : public AgentClass<AbilityAfae, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Afae");
    static constexpr const char* kClassName = "Afae";
    static constexpr AbilityAnswers<4> kAnswers = {0xD00B6, 0xD00B7, 0xD00B5, 0};
};

class AbilityAmbt : public AgentClass<AbilityAmbt, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ambt");
    static constexpr const char* kClassName = "Ambt";
    static constexpr AbilityAnswers<5> kAnswers = {0xD00BE, 0xD00BF, 0, 0xD00BD, 0};
    // The cast order the status query compares with, and the status it answers for it.
    static constexpr std::uint32_t kCastOrderId = kAnswers[3];
    static constexpr std::int32_t kStatusCastOrder = 12;

    // kStatusCastOrder for the class's cast order, else 0.
    std::int32_t GetOrderStatus(std::uint32_t orderId) const {
        return orderId == kCastOrderId ? kStatusCastOrder : 0;
    }
    // Per-level slot 7 at the current level.
    Real GetLevelSlot7() const { return LevelValue(7); }

    // AAat's state, then manaEffect as its link index and serial, manaTimer, then watchRef.
    void SaveState(platform::objects::MemoryStream& stream) override;
    // An effect whose stored handle names no effect object comes back empty.
    void LoadState(platform::objects::MemoryStream& stream) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("manaHandle", self.manaHandle);
        v("manaValue", self.manaValue);
    }

    AgentHandleField manaHandle;
    RealMember manaValue;
    TypedRef<EffectObject::kTypeCode> manaEffect;
    TimerMember manaTimer;
    platform::objects::RefPtr<PositionListenerRef> watchRef;
};

}  // namespace tessera
