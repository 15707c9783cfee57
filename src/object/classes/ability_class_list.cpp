#include "object/classes/ability_class_list.h"

#include "object/agent.h"
#include "object/typed_ref.h"

namespace tessera {

namespace {

// A typed reference over the class code known only at run time: Assign's test with that code.
Agent* MakeThroughReference(TypeCode code) {
    TypedRef<kAgentCode> ref;
    Agent* const made =
        typed_ref_detail::CreateLinkedAgent(code, static_cast<std::int32_t>(HandlePlacement::kFirstArray));
    ref.Assign(typed_ref_detail::IsOfClass(made, code) ? made : nullptr);
    Agent* const agent = ref.Get();
    ref.Release();
    return agent;
}

}  // namespace

Agent* CreateAbilityOfClass(TypeCode code) {
    const AbilityClassEntry* const entry = FindAbilityClass(code);
    if (entry == nullptr) return nullptr;
    return entry->making == AbilityMaking::kByReference ? MakeThroughReference(code)
                                                        : CreateAgentOfClass(code);
}

}  // namespace tessera
