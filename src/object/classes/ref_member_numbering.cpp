// Handle-reference numbering: the engine's save passes hand each agent a context
// (object/ref_member_context.h); a registration records the member's handle in it and a visit
// attaches the saved handle again. A registered numbering takes the calls in their place.

#include "object/classes/ref_member_numbering.h"
#include "object/linear_value_ref.h"
#include "object/ref_member_context.h"

namespace tessera {

namespace {

// The numbering is looked up again for each registration, so one installed between two calls takes
// the second.
void Register(const RefMemberRequest& request) {
    GetRefMemberNumbering().RegisterMember(request);
}

// Fills in what the four kinds share. The parameters keep the struct's zeros, so a kind that has
// some sets them on the returned request before it calls Register. The request holds the member's
// address, so it must not outlive the member.
RefMemberRequest MakeRequest(RefMemberKind kind, HandleRef& member, std::int32_t number,
                             RefMemberContext* context, std::int32_t extra) {
    RefMemberRequest request;
    request.kind = kind;
    request.member = &member;
    request.number = number;
    request.context = context;
    request.extra = extra;
    return request;
}

}  // namespace

RefMemberNumbering& GetRefMemberNumbering() {
    return RefMemberNumberingPort::Get();
}

void RefMemberNumbering::RegisterMember(const RefMemberRequest& request) {
    // A null context or member records nothing. The default uses just the number and the handle;
    // kind, parameters and extra reach only a numbering installed in its place.
    if (request.context != nullptr && request.member != nullptr)
        request.context->Record(request.number, *request.member);
}

void RefMemberNumbering::VisitMember(HandleRef& member, std::int32_t number, RefMemberContext* context) {
    // The number must be the one the member was registered under, as it is the only key passed to
    // the context.
    if (context != nullptr) context->Attach(number, member);
}

void RegisterPositionMember(MovingPointRef& member, std::int32_t number, RefMemberContext* context,
                            std::int32_t extra) {
    Register(MakeRequest(RefMemberKind::kPosition, member, number, context, extra));
}

void RegisterObjectHandleMember(ObjectHandleMember& member, std::int32_t number, RefMemberContext* context,
                                std::int32_t extra) {
    Register(MakeRequest(RefMemberKind::kObjectHandle, member, number, context, extra));
}

void RegisterPathPointMember(PathPointRef& member, std::int32_t number, RefMemberContext* context,
                             Real parameter, std::int32_t extra) {
    RefMemberRequest request = MakeRequest(RefMemberKind::kPathPoint, member, number, context, extra);
    // The other two parameters stay zero.
    request.parameters[0] = parameter;
    Register(request);
}

void RegisterLinearValueMember(LinearValueRef& member, std::int32_t number, RefMemberContext* context,
                               Real start, Real minimum, Real maximum, std::int32_t extra) {
    // Passing the member as a HandleRef needs the full LinearValueRef type, which the header only
    // declares.
    RefMemberRequest request = MakeRequest(RefMemberKind::kLinearValue, member, number, context, extra);
    // The order is fixed, as readers go by position: start 5, minimum 0 and maximum 100 give {5,
    // 0, 100}.
    request.parameters[0] = start;
    request.parameters[1] = minimum;
    request.parameters[2] = maximum;
    Register(request);
}

void VisitRefMember(HandleRef& member, std::int32_t number, RefMemberContext* context) {
    GetRefMemberNumbering().VisitMember(member, number, context);
}

}  // namespace tessera
