#pragma once
// Binding a C++ type to a class of the table, from the layer that implements the class.
//
// The class's own source file binds its type once, at namespace scope in namespace tessera:
//
//   TESSERA_BIND_CLASS(AbilityAmov, "Amov")
//
// which defines `ClassBinding BindAbilityAmov()`: the class's pool (objects per block from the
// table), its create, destroy and purge functions, and the maker of the placeholders that stand
// below it. The build fails when the type reports another code than the one it is bound to, when
// the table has no row for the code, or when the type's C++ base is neither the type of its table
// parent nor of an ancestor of that parent.
//
// Each folder keeps one list of its classes' bindings, naming them by declaration only:
//
//   #define TESSERA_UNIT_CLASSES(X) X(UnitOwnedAgent) X(Order) ...
//   TESSERA_UNIT_CLASSES(TESSERA_DECLARE_CLASS_BINDING)
//   ClassBindingList UnitClassBindings() {
//       static constexpr ClassBindingFunction kBindings[] =
//       {TESSERA_UNIT_CLASSES(TESSERA_LIST_CLASS_BINDING)}; return kBindings;
//   }
//
// Start-up hands every folder's list to BindAgentClasses (agent_class_table.h) before the table is
// registered; what only the whole set can show (a code bound twice, a base that skips a bound
// class) is checked there.

#include <cstddef>
#include <new>
#include <span>
#include <type_traits>

#include "base/type_code.h"
#include "object/agent.h"
#include "object/class_pool.h"
#include "object/classes/class_factory.h"
#include "object/classes/class_table.h"
#include "object/type_registry.h"

namespace tessera {

namespace platform::objects {
class ObjectPool;
}

// What the placeholders below a bound class are made of: objects of the class's type that report
// the placeholder's own code and name.
struct PlaceholderFactory {
    std::size_t objectSize;
    Agent* (*construct)(void* memory, const ClassTableRow& row, AgentDestroyFunction destroy);
};

struct ClassBinding {
    TypeCode code;
    // The code of the class that the bound type's C++ base stands for.
    TypeCode baseCode;
    AgentCreateFunction create;
    AgentDestroyFunction destroy;
    ClassPurgeFunction purge;
    platform::objects::ObjectPool& (*pool)();
    // Null for a final type: no placeholder can stand on it.
    const PlaceholderFactory* placeholders;
};

using ClassBindingFunction = ClassBinding (*)();
using ClassBindingList = std::span<const ClassBindingFunction>;

#define TESSERA_DECLARE_CLASS_BINDING(Type) ClassBinding Bind##Type();
#define TESSERA_LIST_CLASS_BINDING(Type) &Bind##Type,

// A class that has no type of its own: an object of the type T of its nearest bound ancestor that
// reports its own code and name, so that it goes back to its own pool. Its field block is T's.
template <typename T>
class PlaceholderOf final : public T {
  public:
    explicit PlaceholderOf(const ClassTableRow& row) : row_(row) {}

    TypeCode GetTypeCode() const override { return row_.code; }
    const char* GetClassName() const override { return row_.className; }

  private:
    const ClassTableRow& row_;
};

template <typename T>
Agent* ConstructPlaceholder(void* memory, const ClassTableRow& row, AgentDestroyFunction destroy) {
    return Agent::Make<PlaceholderOf<T>>(memory, destroy, row);
}

template <typename T>
inline constexpr PlaceholderFactory kPlaceholderFactory{sizeof(PlaceholderOf<T>), &ConstructPlaceholder<T>};

constexpr bool SameText(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

template <typename T, TypeCode Code>
ClassBinding MakeClassBinding() {
    static_assert(T::kTypeCode == Code, "a bound type must report the code it is bound to");
    constexpr const ClassTableRow& row = ClassRowOf(Code);  // a code the table lacks fails here
    static_assert(SameText(T::kClassName, row.className), "a bound type must carry its class's name");
    using Base = typename T::ClassBase;
    static_assert(std::is_base_of_v<AgentClass<T, Base>, T>, "a bound type is written over its own name");
    static_assert(IsTableAncestorOrSelf(row.parent, Base::kTypeCode),
                  "a bound type's C++ base must be the type of its table parent or of an ancestor of it");
    using Pool = ClassPool<T, row.objectsPerBlock>;
    const PlaceholderFactory* placeholders = nullptr;
    if constexpr (!std::is_final_v<T>) placeholders = &kPlaceholderFactory<T>;
    return ClassBinding{Code,         Base::kTypeCode, &Pool::Create, &Pool::Destroy,
                        &Pool::Purge, &Pool::Pool,     placeholders};
}

#define TESSERA_BIND_CLASS(Type, code)                         \
    ClassBinding Bind##Type() {                                \
        return MakeClassBinding<Type, CodeFromString(code)>(); \
    }

}  // namespace tessera
