#include "object/classes/agent_class_table.h"

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "object/agent.h"
#include "object/class_pool.h"
#include "object/classes/placeholder_class.h"
#include "platform/objects/object_pool.h"

// The headers of the classes that class_table.def names a type for go here.
#include "object/classes/abilities_first_set.h"
#include "object/classes/abilities_second_set.h"
#include "object/classes/abilities_third_set.h"
#include "object/classes/ability_base.h"
#include "object/classes/ability_bases.h"
#include "object/classes/ability_missiles.h"
#include "object/classes/bonus_buff.h"
#include "object/classes/buff_base.h"
#include "object/classes/buffs_first_set.h"
#include "object/classes/buffs_second_set.h"
#include "object/classes/buffs_third_set.h"
#include "object/classes/build_abilities.h"
#include "object/classes/effect_agents.h"
#include "object/classes/effect_objects.h"
#include "object/classes/game_agent.h"
#include "object/classes/game_records.h"
#include "object/classes/order.h"
#include "object/classes/projectiles.h"
#include "object/classes/small_records.h"
#include "object/classes/spell_bases.h"
#include "object/classes/task.h"
#include "object/classes/unit.h"
#include "object/classes/unit_owned_agent.h"
#include "object/classes/upgrade_objects.h"
#include "object/classes/widget.h"

namespace tessera {

namespace {

struct StepData {
    TypeCode code;
    TypeCode parent;
    ClassFamily family;
    std::uint32_t objectsPerBlock;
    const char* className;
};

// A class without a name of its own is named by its code.
#define TESSERA_NAME_OR_CODE(name, code) (sizeof(name) > 1 ? (name) : (code))

constexpr StepData kStepData[] = {
#define TESSERA_DIRECT_CLASS(code, parent, perBlock, name, Impl)                   \
    {CodeFromString(code), CodeFromString(parent), ClassFamily::kDirect, perBlock, \
     TESSERA_NAME_OR_CODE(name, code)},
#define TESSERA_FAMILY_CLASS(code, parent, family, name, Impl)                \
    {CodeFromString(code), CodeFromString(parent), ClassFamily::k##family, 1, \
     TESSERA_NAME_OR_CODE(name, code)},
#include "object/classes/class_table.def"
};

#undef TESSERA_NAME_OR_CODE

constexpr std::size_t kStepCount = std::size(kStepData);

// Fails the build when the code is not in the table (a parent misspelt, say).
constexpr std::size_t IndexOf(TypeCode code) {
    for (std::size_t i = 0; i < kStepCount; ++i) {
        if (kStepData[i].code == code) return i;
    }
    throw "code not in the class table";
}

// Destroy finds a class by the code its objects report, so two classes must never share one.
consteval bool CodesAreDistinct() {
    for (std::size_t i = 0; i < kStepCount; ++i) {
        for (std::size_t j = i + 1; j < kStepCount; ++j) {
            if (kStepData[i].code == kStepData[j].code) return false;
        }
    }
    return true;
}
static_assert(CodesAreDistinct(), "a code occurs twice in the class table");

template <TypeCode Code>
struct StepTraits {
    static constexpr TypeCode kTypeCode = Code;
    static constexpr std::size_t kIndex = IndexOf(Code);  // constant: a missing code fails the build
    static constexpr const StepData& kData = kStepData[kIndex];
    static constexpr const char* kClassName = kData.className;
};

// The implementation column of each class.
template <TypeCode Code>
struct ClassImpl;

#define TESSERA_DIRECT_CLASS(code, parent, perBlock, name, Impl) \
    template <>                                                  \
    struct ClassImpl<CodeFromString(code)> {                     \
        using Type = Impl;                                       \
    };
#define TESSERA_FAMILY_CLASS(code, parent, family, name, Impl) \
    template <>                                                \
    struct ClassImpl<CodeFromString(code)> {                   \
        using Type = Impl;                                     \
    };
#include "object/classes/class_table.def"

template <TypeCode Code>
inline constexpr bool kHasOwnType = !std::is_same_v<typename ClassImpl<Code>::Type, Placeholder>;

// The type a placeholder class below Code derives from: the nearest class on the way up, Code
// included, that has a type of its own.
template <TypeCode Code>
struct ChildBase;

template <typename Impl, TypeCode Code>
struct ResolveImpl {
    static_assert(Impl::kTypeCode == Code, "a class's type must report the class's own code");
    using Type = Impl;
};
template <TypeCode Code>
struct ResolveImpl<Placeholder, Code> {
    using Type = PlaceholderClass<StepTraits<Code>, typename ChildBase<StepTraits<Code>::kData.parent>::Type>;
};

// The C++ type whose objects a class of the table makes.
template <TypeCode Code>
using ClassType = typename ResolveImpl<typename ClassImpl<Code>::Type, Code>::Type;

// The codes the table names only as parents.
template <>
struct ChildBase<kAgentCode> {
    using Type = Agent;
};
// The game's root class, named only as a parent.
template <>
struct ChildBase<kGameAgentCode> {
    using Type = GameAgent;
};
template <>
struct ChildBase<CodeFromString("wscd")> {
    using Type = Agent;
};

template <TypeCode Code>
struct ChildBase {
    // Only the chosen branch is instantiated, so the walk stops at the first own type.
    using Type =
        typename std::conditional_t<kHasOwnType<Code>, ResolveImpl<typename ClassImpl<Code>::Type, Code>,
                                    ChildBase<StepTraits<Code>::kData.parent>>::Type;
};

template <TypeCode Code>
using ClassPoolOf = ClassPool<ClassType<Code>, StepTraits<Code>::kData.objectsPerBlock>;

// One class's registration function, for the classes that the table's families register.
template <TypeCode Code>
void RegisterSingleClass() {
    using Pool = ClassPoolOf<Code>;
    RegisterType(Code, StepTraits<Code>::kData.parent, &Pool::Create, &Pool::Destroy, &Pool::Purge);
}

template <TypeCode Code>
constexpr AgentClassStep MakeStep() {
    using Pool = ClassPoolOf<Code>;
    constexpr const StepData& data = StepTraits<Code>::kData;
    return AgentClassStep{
        Code,           data.parent,
        data.family,    data.objectsPerBlock,
        data.className, &Pool::Create,
        &Pool::Destroy, &Pool::Purge,
        &Pool::Pool,    data.family == ClassFamily::kDirect ? nullptr : &RegisterSingleClass<Code>,
        kHasOwnType<Code>,
    };
}

constexpr AgentClassStep kClassSteps[] = {
#define TESSERA_DIRECT_CLASS(code, parent, perBlock, name, Impl) MakeStep<CodeFromString(code)>(),
#define TESSERA_FAMILY_CLASS(code, parent, family, name, Impl) MakeStep<CodeFromString(code)>(),
#include "object/classes/class_table.def"
};
static_assert(std::size(kClassSteps) == kStepCount);

}  // namespace

std::span<const AgentClassStep> AgentClassSteps() {
    return kClassSteps;
}

void RegisterAgentClasses() {
    for (const AgentClassStep& step : kClassSteps) {
        if (step.registerSingleClass != nullptr) {
            step.registerSingleClass();
            continue;
        }
        RegisterType(step.code, step.parent, step.create, step.destroy, step.purge);
    }
}

}  // namespace tessera
