#pragma once
// The one pattern every agent class is written in. A class derives from AgentClass<Self, Base>,
// names its code and class name, and lists its own field-block items once, in save order:
//
//   class Task : public AgentClass<Task, UnitOwnedAgent> {
//     public:
//       static constexpr TypeCode kTypeCode = CodeFromString("task");
//       static constexpr const char* kClassName = "Task";
//
//       template <typename Self, typename Visitor>
//       static void OwnFields(Self& self, Visitor& v) {
//           v("next", self.next);          // AgentHandleField
//           v("eventCode", self.eventCode);  // 32-bit word
//       }
//       AgentHandleField next;
//       std::uint32_t eventCode = 0;
//   };
//
// From that list the pattern makes GetTypeCode, GetClassName, CountFields, SaveFields,
// LoadFields and DumpFields, each the parent's first and then the own items, so the four always
// walk the same items. A class without own items lists none and the four are its parent's. A
// class whose dump or count differs from its saved items overrides that operation by hand.
// The state a class saves beyond its field block is listed the same way, once, in OwnState
// (class_state.h), and SaveState and LoadState are made from it.
// Create, Destroy and Purge come from the class's pool (object/class_pool.h) through the class's
// binding to its code (class_binding.h).
//
// Item kinds and their forms:
//   std::uint32_t, std::int32_t   one word; DumpInt; counts 1
//   AgentHandleField              index, serial (unsigned), extra (signed); loaded into a
//                                 temporary preset to (-1, -1, 0); DumpHandle; counts 1
//   RealMember, RealMember16      the value (loaded through SetValue); DumpRealMember; counts 1
//   WithBounds(RealMember16)      value, minimum, maximum (value clamped by the loaded bounds);
//                                 DumpVector3; counts 1
//   CountedArray<T, N>            count word, then that many entries (the counted-array load);
//                                 each entry dumped as its kind; counts N

#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "base/type_code.h"
#include "object/classes/class_state.h"
#include "object/classes/value_members.h"
#include "object/field_dump.h"

namespace tessera {

// A RealMember16 item that travels with its bounds.
template <typename Member>
struct BoundsForm {
    Member& member;
};
template <typename Member>
BoundsForm<Member> WithBounds(Member& member) {
    return BoundsForm<Member>{member};
}

// Counts the items of a field list.
struct FieldCounter {
    std::int32_t count = 0;

    template <typename T>
    void operator()(const char* /*label*/, const T& /*field*/) {
        ++count;
    }
    template <typename T, std::int32_t N>
    void operator()(const char* /*label*/, const CountedArray<T, N>& /*field*/) {
        count += N;
    }
};

struct FieldSaver {
    MemoryStream& stream;

    void operator()(const char*, const std::uint32_t& v) { stream.WriteUInt32(v); }
    void operator()(const char*, const std::int32_t& v) { stream.WriteUInt32(static_cast<std::uint32_t>(v)); }
    void operator()(const char*, const AgentHandleField& v) { WriteAgentHandleField(stream, v); }
    void operator()(const char*, const RealMember& v) { WriteRealMember(stream, v); }
    template <typename M>
    void operator()(const char*, BoundsForm<M> v) {
        WriteRealMember16Bounds(stream, v.member);
    }
    template <typename T, std::int32_t N>
    void operator()(const char*, const CountedArray<T, N>& v) {
        WriteCountedArray(stream, v);
    }
};

struct FieldLoader {
    MemoryStream& stream;

    void operator()(const char*, std::uint32_t& v) { v = stream.ReadUInt32(); }
    void operator()(const char*, std::int32_t& v) { v = static_cast<std::int32_t>(stream.ReadUInt32()); }
    void operator()(const char*, AgentHandleField& v) { ReadAgentHandleFieldCopy(stream, v); }
    void operator()(const char*, RealMember& v) { ReadRealMember(stream, v); }
    void operator()(const char*, BoundsForm<RealMember16> v) { ReadRealMember16Bounds(stream, v.member); }
    template <typename T, std::int32_t N>
    void operator()(const char*, CountedArray<T, N>& v) {
        ReadCountedArray(stream, v);
    }
};

struct FieldDumper {
    DumpSink& sink;

    void operator()(const char* label, const std::uint32_t& v) {
        DumpInt(sink, label, static_cast<std::int32_t>(v));
    }
    void operator()(const char* label, const std::int32_t& v) { DumpInt(sink, label, v); }
    void operator()(const char* label, const AgentHandleField& v) {
        DumpHandle(sink, label, v.index, v.serial);
    }
    void operator()(const char* label, const RealMember& v) { DumpRealMember(sink, label, v.Value()); }
    template <typename M>
    void operator()(const char* label, BoundsForm<M> v) {
        DumpVector3(sink, label, v.member.Value(), v.member.Minimum(), v.member.Maximum());
    }
    // Every entry of the capacity, so that the dump has as many lines as CountFields says.
    template <typename T, std::int32_t N>
    void operator()(const char* label, const CountedArray<T, N>& v) {
        char entryLabel[96];
        for (std::int32_t i = 0; i < N; ++i) {
            std::snprintf(entryLabel, sizeof entryLabel, "%s[%d]", label, static_cast<int>(i));
            (*this)(entryLabel, v[i]);
        }
    }
};

// The family pattern: see the top of this file.
template <typename Derived, typename Base>
class AgentClass : public Base {
  public:
    using Base::Base;
    // The class this one is written over: a class binding checks it against the class table.
    using ClassBase = Base;

    TypeCode GetTypeCode() const override { return Derived::kTypeCode; }
    const char* GetClassName() const override { return Derived::kClassName; }

    // The blocks are the base's unless this class or one between it and Agent declares its own
    // block operations (the member found by name then belongs to that class).
    bool HandlesSubscriptionBlocksItself() const override {
        using Save = void (Agent::*)(MemoryStream&, std::uint32_t, std::uint32_t);
        return !std::is_same_v<decltype(&Derived::SaveSubscriptions), Save> ||
               !std::is_same_v<decltype(&Derived::LoadSubscriptions), Save>;
    }

    std::int32_t CountFields(std::int32_t context) const override {
        FieldCounter counter;
        Derived::OwnFields(AsDerived(), counter);
        return Base::CountFields(context) + counter.count;
    }
    void SaveFields(MemoryStream& stream) override {
        Base::SaveFields(stream);
        FieldSaver saver{stream};
        Derived::OwnFields(AsDerived(), saver);
    }
    void LoadFields(MemoryStream& stream) override {
        Base::LoadFields(stream);
        FieldLoader loader{stream};
        Derived::OwnFields(AsMutableDerived(), loader);
    }
    void DumpFields(DumpSink& sink) const override {
        Base::DumpFields(sink);
        FieldDumper dumper{sink};
        Derived::OwnFields(AsDerived(), dumper);
    }

    // No own items unless the class lists them (this hides the parent's list).
    template <typename Self, typename Visitor>
    static void OwnFields(Self& /*self*/, Visitor& /*visitor*/) {}

    // The saved state (class_state.h): the state base's, then the class's own items. The state
    // base is the class's base unless the class names another ancestor.
    using StateBase = Base;
    void SaveState(platform::objects::MemoryStream& stream) override {
        using StateBaseOfDerived = typename Derived::StateBase;
        static_cast<StateBaseOfDerived&>(AsMutableDerived()).StateBaseOfDerived::SaveState(stream);
        StateSaver saver{stream};
        Derived::OwnState(AsDerived(), saver);
    }
    void LoadState(platform::objects::MemoryStream& stream) override {
        using StateBaseOfDerived = typename Derived::StateBase;
        static_cast<StateBaseOfDerived&>(AsMutableDerived()).StateBaseOfDerived::LoadState(stream);
        StateLoader loader{stream};
        Derived::OwnState(AsMutableDerived(), loader);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& /*self*/, Visitor& /*visitor*/) {}

  private:
    const Derived& AsDerived() const { return static_cast<const Derived&>(*this); }
    Derived& AsMutableDerived() { return static_cast<Derived&>(*this); }
};

}  // namespace tessera
