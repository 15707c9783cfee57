/*
 * Turns a named definition into a live frame with its subtree. CreateFrameFromDefinition finds the
 * definition, and InstantiateFrameDefinition makes the frame, has ApplyDefinitionToFrame name it
 * and apply its class, and finally lets the frame accept or refuse. One link list is passed by
 * reference through the build, so a focus pair collected early can be linked by a later
 * ResolveFrameLinks call.
 */
#include "ui/frames/frame_from_definition.h"

#include <cstdio>

#include "base/message_log.h"
#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/definitions/frame_definition.h"
#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_apply.h"
#include "ui/frames/frame_creators.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/named_layouts.h"

namespace tessera {

LayoutFramePtr CreateFrameFromDefinition(const char* const name, Frame* const parent, const std::int32_t order,
                                         const std::int32_t context) {
    if (name == nullptr || name[0] == '\0') return nullptr;
    const auto* const definition = dynamic_cast<const FrameDefinition*>(FindDefinition(name));
    if (definition == nullptr || !definition->IsFrame()) return nullptr;
    FrameLinkList links;
    return InstantiateFrameDefinition(*definition, parent, order, context, links);
}

LayoutFramePtr InstantiateFrameDefinition(const FrameDefinition& definition, Frame* const parent,
                                          const std::int32_t order, const std::int32_t context,
                                          FrameLinkList& links) {
    // Stays 0 unless FindFrameCreator fills it from the registered record. LoadFromDefinition
    // receives it below.
    std::uint32_t value = 0;
    FrameCreator creator = definition.frameCreator;
    if (creator == nullptr) creator = FindFrameCreator(definition.Name().c_str(), definition.TypeIndex(), &value);
    // Creators, and the program's frame-creation callback, answer a frame holding one reference
    // for the caller.
    Frame* made = nullptr;
    // A creator that was found has the last word: if it answers null, neither the callback nor the
    // default creator is tried.
    if (creator != nullptr) {
        made = static_cast<Frame*>(creator(parent, definition.identifier, order));
    } else {
        const char* const typeName = TypeNameText(definition.TypeNameHash());
        if (typeName != nullptr)
            made = static_cast<Frame*>(FrameCreationPort::Get().Create(typeName, parent));
        if (made == nullptr) {
            creator = DefaultFrameCreator(definition.TypeIndex());
            if (creator != nullptr) made = static_cast<Frame*>(creator(parent, definition.identifier, order));
        }
    }
    if (made == nullptr) return nullptr;
    auto* const layout = dynamic_cast<LayoutFrame*>(made);
    if (layout == nullptr) {
        // No smart pointer owns the frame yet, so the creator's reference must be dropped by hand.
        made->Close(true);
        made->Release();
        return nullptr;
    }
    // Adopt takes over the creator's reference without adding another.
    LayoutFramePtr frame = LayoutFramePtr::Adopt(layout);
    ApplyDefinitionToFrame(definition, parent, context, *frame, links);
    // Pairs whose frames do not both exist yet are skipped but stay in the list for a later call.
    ResolveFrameLinks(links);
    if (!frame->LoadFromDefinition(context, value)) {
        frame->DiscardAfterFailedLoad();
        return nullptr;
    }
    return frame;
}

void ApplyDefinitionToFrame(const FrameDefinition& definition, Frame* const parent, const std::int32_t context,
                            LayoutFrame& frame, FrameLinkList& links) {
    // The name is registered before the class is applied, so children can already anchor to this
    // frame by name.
    if (!definition.inherited) frame.SetName(definition.Name().c_str(), context);
    FrameBuild build;
    build.parent = parent;
    build.context = context;
    build.links = &links;
    // One flag for each child, so that a child taken as a part is not built again as a plain
    // child.
    build.claimed.assign(definition.Children().size(), false);
    FrameClassApplyOf(definition.TypeIndex())(definition, frame, build);
}

FrameLayout* FindLayoutByName(const char* const name, const std::int32_t context) {
    // Frames win over layout objects of the same name. A named frame that is not a LayoutFrame
    // does not end the search.
    if (auto* const frame = dynamic_cast<LayoutFrame*>(GetFrameByName(name, context))) return frame;
    if (FrameLayout* const layout = FindNamedLayoutA(name, context)) return layout;
    if (FrameLayout* const layout = FindNamedLayoutC(name, context)) return layout;
    return FindNamedLayoutB(name, context);
}

void ResolveFrameLinks(const FrameLinkList& links) {
    for (const FrameLinkRequest& request : links) {
        if (request.firstName.empty() || request.secondName.empty()) continue;
        Frame* const first = GetFrameByName(request.firstName.c_str(), request.context);
        Frame* const second = GetFrameByName(request.secondName.c_str(), request.context);
        if (first != nullptr && second != nullptr) LinkFrames(*first, *second);
    }
}

}  // namespace tessera
