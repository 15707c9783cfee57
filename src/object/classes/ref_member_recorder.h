/*
 * Puts a recorder in the place of the engine's numbering and checks an agent's two numbering walks
 * against one list of expected members. The recorder is installed when built and taken back when
 * destroyed; calls in between land in its vectors in call order. ExpectNumbering runs
 * ListRefMembers first and compares the registrations by position, building the expected visits
 * from the same list, then runs VisitRefMembers and compares all visits at once.
 */
#pragma once
// Test support: records what handle-reference numbering hands to the engine, while it lives
// (it registers itself as the numbering).

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "base/real.h"
#include "object/agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/handle_ref.h"

namespace tessera::testing {

// The request's context is kept apart, in contexts at the same index. The member's address serves
// for identity only.
struct RecordedRefMember {
    RefMemberKind kind;
    const HandleRef* member;
    std::int32_t number;
    Real parameters[3];
    std::int32_t extra;
};

struct VisitedRefMember {
    const HandleRef* member;
    std::int32_t number;
    const RefMemberContext* context;

    // Lets whole vectors of visits be compared; members and contexts are equal when their
    // addresses are.
    friend bool operator==(const VisitedRefMember&, const VisitedRefMember&) = default;
};

class RefMemberRecorder : public RefMemberNumbering {
  public:
    RefMemberRecorder() { RefMemberNumberingPort::Install(*this); }
    ~RefMemberRecorder() override { RefMemberNumberingPort::TakeBack(); }
    // A copy would never be installed, yet its destructor would call TakeBack while the first
    // recorder is still in use.
    RefMemberRecorder(const RefMemberRecorder&) = delete;
    RefMemberRecorder& operator=(const RefMemberRecorder&) = delete;

    std::vector<RecordedRefMember> registered;
    std::vector<const RefMemberContext*> contexts;
    std::vector<VisitedRefMember> visited;

    void Clear() {
        registered.clear();
        contexts.clear();
        visited.clear();
    }

    void RegisterMember(const RefMemberRequest& request) override {
        registered.push_back(
            RecordedRefMember{request.kind,
                              request.member,
                              request.number,
                              {request.parameters[0], request.parameters[1], request.parameters[2]},
                              request.extra});
        // Pushed in the same call as the record, so index i means the same registration in both
        // vectors.
        contexts.push_back(request.context);
    }
    void VisitMember(HandleRef& member, std::int32_t number, RefMemberContext* context) override {
        visited.push_back(VisitedRefMember{&member, number, context});
    }
};

// What an agent's numbering should hand to the engine, member by member (unused parameters 0).
struct ExpectedRefMember {
    const HandleRef* member;
    RefMemberKind kind;
    Real parameters[3];
};

// The agent's ListRefMembers registers exactly the expected members under 0, 1, ... with one
// context and answers their count; its VisitRefMembers then visits the same members in order.
inline void ExpectNumbering(Agent& agent, const std::vector<ExpectedRefMember>& expected) {
    RefMemberRecorder recorder;
    // One byte gives a distinct non-null address to pass as the context. It holds no context
    // object, so nothing may read through it.
    char contextStorage = 0;
    auto* const context = reinterpret_cast<RefMemberContext*>(&contextStorage);
    const auto count = static_cast<std::int32_t>(expected.size());
    EXPECT_EQ(agent.ListRefMembers(context), count);
    // Stops here on a mismatch, since the loop below indexes registered and contexts up to count.
    ASSERT_EQ(recorder.registered.size(), expected.size());
    std::vector<VisitedRefMember> visits;
    for (std::int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const RecordedRefMember& got = recorder.registered[static_cast<std::size_t>(i)];
        const ExpectedRefMember& want = expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(got.member, want.member);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.number, i);
        for (int p = 0; p < 3; ++p) {
            // Comparing bits tells 0.0 from -0.0 and lets a NaN equal itself.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got.parameters[p]),
                      std::bit_cast<std::uint32_t>(want.parameters[p]))
                << p;
        }
        EXPECT_EQ(got.extra, 0);
        EXPECT_EQ(recorder.contexts[static_cast<std::size_t>(i)], context);
        visits.push_back({want.member, i, context});
    }
    EXPECT_EQ(agent.VisitRefMembers(context), count);
    EXPECT_EQ(recorder.visited, visits);
}

}  // namespace tessera::testing
