// The pieces every ability, buff, missile and effect class is built from, shown on the cases its
// classes rely on: an object that holds another by a counted reference lets go of it when it is
// torn down, and the arrays of five-word records grow by the step their size gives.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "base/growable_array.h"
#include "object/class_pool.h"
#include "object/classes/class_test_fixture.h"
#include "object/typed_ref.h"
#include "platform/objects/ref_object.h"

namespace tessera {
namespace {

// An object that holds a game agent by a counted reference, as a buff holds its effect.
class Holder : public Agent {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Thld");
    static constexpr const char* kClassName = "Holder";
    TypeCode GetTypeCode() const override { return kTypeCode; }
    const char* GetClassName() const override { return kClassName; }

    TypedRef<kGameAgentCode> held;
};
using HolderPool = ClassPool<Holder, 1>;

struct CountedReferenceTest : testing::ClassRegistryTest {
    void SetUp() override {
        ClassRegistryTest::SetUp();
        if (HasFatalFailure()) return;
        RegisterPooledClass<Holder, 1>(kAgentCode);
    }
    void TearDown() override {
        ClassRegistryTest::TearDown();
        EXPECT_EQ(HolderPool::Pool().LiveCount(), 0u) << "holders leaked";
    }

    // A new holder that only the returned pointer keeps.
    static platform::objects::RefPtr<Holder> NewHolder() {
        return platform::objects::RefPtr<Holder>(static_cast<Holder*>(HolderPool::Create()));
    }

    // The referent: a game agent held by nothing but the holders, from its class's own pool.
    const AgentClassStep& referentClass = AgentClassSteps()[FindClassRow(CodeFromString("Csha"))];
};

TEST_F(CountedReferenceTest, TheLastHolderToGoTakesTheReferentWithIt) {
    platform::objects::ObjectPool& pool = referentClass.pool();
    const std::uint32_t before = pool.LiveCount();
    Agent* const referent = referentClass.create();
    ASSERT_NE(referent, nullptr);

    platform::objects::RefPtr<Holder> first = NewHolder();
    platform::objects::RefPtr<Holder> second = NewHolder();
    first->held.Assign(referent);
    second->held.Assign(referent);
    ASSERT_EQ(referent->RefCount(), 2);

    first.Reset();
    EXPECT_EQ(pool.LiveCount(), before + 1) << "destroying one of two holders keeps the referent";
    EXPECT_EQ(referent->RefCount(), 1);
    second.Reset();
    EXPECT_EQ(pool.LiveCount(), before) << "destroying the last holder destroys the referent";
}

// Records of five 32-bit words, as the classes keep their lists of small records.
using FiveWordRecord = std::array<std::uint32_t, 5>;

TEST(FiveWordRecordArray, GrowsByAPowerOfTwoUntilItsStepOfTwelveIsFixed) {
    GrowableArray<FiveWordRecord> records;
    const auto growTo = [&records](const std::uint32_t count) {
        ASSERT_TRUE(records.Reserve(count - records.Count(), true));
        ASSERT_TRUE(records.Resize(count));
    };
    growTo(5);
    EXPECT_EQ(records.Capacity(), 8u) << "step 4, the largest power of two not above 5";
    EXPECT_EQ(records.Step(), 0u) << "a step below the cap is not kept";
    growTo(13);
    EXPECT_EQ(records.Step(), 12u);
    EXPECT_EQ(records.Capacity(), 24u);

    ASSERT_TRUE(records.SetCapacity(0));
    growTo(3);
    EXPECT_EQ(records.Capacity(), 12u) << "the step of 12 is kept from then on";
}

}  // namespace
}  // namespace tessera
