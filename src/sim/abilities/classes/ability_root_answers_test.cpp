// The small default answers of the ability root and of the bases that refine them ("AAms",
// "AAat", "ABon", "buff"), in one table: each row asks one class one operation.

#include <gtest/gtest.h>

#include <string>

#include "object/classes/class_test_fixture.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {
namespace {

// What an operation answers, as a number (Reals by value, out-parameters as their final value).
using Ask = double (*)(Ability&);

// Turns an operation that answers through a Real& into one that returns a number, so that it fits
// a table row.
double Out(void (AbilityInterface::*write)(Real&) const, Ability& a) {
    // The start value is none of the answers the table expects. An operation that writes nothing
    // gives -7 and fails its row, whereas a start of 0 would let the "zero out" rows pass
    // unwritten.
    Real out = -7.0f;
    (a.*write)(out);
    return out;
}

// The same for operations that take a value before the out-parameter; the 3 is an arbitrary
// argument, and the rows using it expect 0.
double OutOfTwo(void (AbilityInterface::*write)(std::uint32_t, Real&) const, Ability& a) {
    Real out = -7.0f;
    (a.*write)(3, out);
    return out;
}

// One row of the table: which class to make, what to ask it and the number it must give.
struct AnswerCase {
    const char* code;
    const char* what;
    // The lambdas in the rows capture nothing, which is what lets them convert to this plain
    // function pointer; a row can't carry state of its own.
    Ask ask;
    // A double holds every 32-bit integer exactly, so codes such as 0xD00AB (852139) and masks
    // such as 0x2100008 can share one column with Reals and still be compared with plain equality.
    double expected;
};

using AbilityRootAnswersTest = testing::ClassRegistryTest;

TEST_F(AbilityRootAnswersTest, EachBaseAnswersWhatItRefines) {
    // Several questions are put to more than one class, to show where an answer changes and where
    // it stays. QueryHolder gives 0 for "AAin" but 1 for "ABon" and "buff"; QueryEight gives 8 for
    // "AAin" and "AOcr" but 0x80 for "AHbh".
    const AnswerCase cases[] = {
        {"AAin", "eight", [](Ability& a) -> double { return a.QueryEight(); }, 8},
        {"AAin", "eighteen", [](Ability& a) -> double { return a.QueryEighteen(); }, 18},
        {"AAin", "sixty-one", [](Ability& a) -> double { return a.QuerySixtyOne(); }, 61},
        {"AAin", "minus one of one", [](Ability& a) -> double { return a.QueryMinusOne(5); }, -1},
        {"AAin", "minus one of three", [](Ability& a) -> double { return a.QueryMinusOneOfThree(1, 2, 3); },
         -1},
        {"AAin", "refusal of two", [](Ability& a) -> double { return a.RefuseTwo(1, 2); }, kStatusRefused},
        {"AAin", "refusal of three", [](Ability& a) -> double { return a.RefuseThree(1, 2, 3); },
         kStatusRefused},
        {"AAin", "first refusal of four", [](Ability& a) -> double { return a.RefuseFourA(1, 2, 3, 4); },
         kStatusRefused},
        {"AAin", "second refusal of four", [](Ability& a) -> double { return a.RefuseFourB(1, 2, 3, 4); },
         kStatusRefused},
        {"AAin", "first refusal of five", [](Ability& a) -> double { return a.RefuseFiveA(1, 2, 3, 4, 5); },
         kStatusRefused},
        {"AAin", "second refusal of five", [](Ability& a) -> double { return a.RefuseFiveB(1, 2, 3, 4, 5); },
         kStatusRefused},
        {"AAin", "third refusal of five", [](Ability& a) -> double { return a.RefuseFiveC(1, 2, 3, 4, 5); },
         kStatusRefused},
        {"AAin", "refusal of six", [](Ability& a) -> double { return a.RefuseSix(1, 2, 3, 4, 5, 6); },
         kStatusRefused},
        {"AAin", "its argument", [](Ability& a) -> double { return a.PassValue(0xD00AB); }, 0xD00AB},
        {"AAin", "zero out A", [](Ability& a) -> double { return Out(&AbilityInterface::WriteZeroA, a); }, 0},
        {"AAin", "zero out B", [](Ability& a) -> double { return Out(&AbilityInterface::WriteZeroB, a); }, 0},
        {"AAin", "zero out of two A",
         [](Ability& a) -> double { return OutOfTwo(&AbilityInterface::WriteZeroOfTwoA, a); }, 0},
        {"AAin", "zero out of two B",
         [](Ability& a) -> double { return OutOfTwo(&AbilityInterface::WriteZeroOfTwoB, a); }, 0},
        {"AAin", "four hundred out",
         [](Ability& a) -> double { return Out(&AbilityInterface::WriteFourHundred, a); }, 400},
        {"powr", "the order-form check", [](Ability& a) -> double { return a.CheckOrderForm(0xD0010); },
         kStatusRefused},
        {"AAin", "no cast word", [](Ability& a) -> double { return a.GetCastWordA(); }, 0},
        {"AAms", "cast word A", [](Ability& a) -> double { return a.GetCastWordA(); }, 0x6002},
        {"AAms", "cast word B", [](Ability& a) -> double { return a.GetCastWordB(); }, 0x7002},
        {"AAms", "its target kinds", [](Ability& a) -> double { return a.GetOrderTargetKinds(); }, 0x2100008},
        {"AAms", "no attack answer", [](Ability& a) -> double { return a.QueryAttackA(); }, 0},
        {"AAat", "attack answer A", [](Ability& a) -> double { return a.QueryAttackA(); }, 1},
        {"AAat", "attack answer B", [](Ability& a) -> double { return a.QueryAttackB(); }, 1},
        {"AAat", "attack answer C", [](Ability& a) -> double { return a.QueryAttackC(); }, 1},
        {"AAat", "attack state", [](Ability& a) -> double { return a.QueryAttackState(); }, 0},
        {"AAat", "first negation", [](Ability& a) -> double { return a.NegatedStateA(); }, 1},
        {"AAat", "second negation", [](Ability& a) -> double { return a.NegatedStateB(); }, 1},
        {"AAat", "its target kinds", [](Ability& a) -> double { return a.GetOrderTargetKinds(); }, 0x2000008},
        {"AAms", "no negation", [](Ability& a) -> double { return a.NegatedStateA(); }, 0},
        {"ABon", "the kind test forwarded", [](Ability& a) -> double { return a.ForwardKindTest(4); }, 0},
        {"ABon", "its one", [](Ability& a) -> double { return a.QueryHolder(); }, 1},
        {"AAin", "no holder", [](Ability& a) -> double { return a.QueryHolder(); }, 0},
        {"buff", "buff answer A", [](Ability& a) -> double { return a.QueryBuffA(); }, 1},
        {"buff", "buff answer B", [](Ability& a) -> double { return a.QueryBuffB(); }, 1},
        {"buff", "buff answer C", [](Ability& a) -> double { return a.QueryBuffC(); }, 0},
        {"buff", "the holder's one", [](Ability& a) -> double { return a.QueryHolder(); }, 1},
        {"AAin", "no buff answer", [](Ability& a) -> double { return a.QueryBuffA(); }, 0},
        {"AOcr", "its order", [](Ability& a) -> double { return a.GetOrderId(); }, 0xD0098},
        {"AHbh", "its own order", [](Ability& a) -> double { return a.GetOrderId(); }, 0xD0078},
        {"AOcr", "the eight", [](Ability& a) -> double { return a.QueryEight(); }, 8},
        {"AHbh", "0x80 for the eight", [](Ability& a) -> double { return a.QueryEight(); }, 0x80},
        {"AHbh", "9 for the eighteen", [](Ability& a) -> double { return a.QueryEighteen(); }, 9},
        {"AHbh", "0x20000 for the sixty-one", [](Ability& a) -> double { return a.QuerySixtyOne(); },
         0x20000},
        {"AHbh", "flag 0x100 clear", [](Ability& a) -> double { return a.NegatedStateA(); }, 0},
        {"AHbh", "flag 0x100 set",
         [](Ability& a) -> double {
             // The flag is set on this row's own object, and the loop makes a new one for each
             // row, so it can't leak into another row. With the bit clear the row above expects 0;
             // with it set this one expects 1.
             a.flags |= 0x100;
             return a.NegatedStateA();
         },
         1},
    };
    for (const AnswerCase& c : cases) {
        // Every row fails at the same source line, so the trace names the row, for example "AAms:
        // cast word A".
        SCOPED_TRACE(std::string(c.code) + ": " + c.what);
        auto* const ability = Make<Ability>(CodeFromString(c.code));
        // The next line dereferences the object. A null ends the whole test here, while a wrong
        // answer below only marks its row and lets the remaining rows run.
        ASSERT_NE(ability, nullptr);
        EXPECT_EQ(c.ask(*ability), c.expected);
    }
}

// An ability whose kind test answers for one kind, and a buff that forwards a value.
TEST_F(AbilityRootAnswersTest, ForwardsReachTheKindTestAndTheBuffApply) {
    // Built directly on the stack, not through Make, so this local class needs no code or binding.
    class KindHolder : public AbilityABon {
      public:
        // The answer 5 is neither 0 nor 1, so a forward that reduced it to a yes or no would show.
        // Kind 9 getting 5 and kind 8 getting 0 also proves that the argument is passed on.
        std::int32_t AbilityIsKind(std::uint32_t kind) const override { return kind == 9 ? 5 : 0; }
    } holder;
    EXPECT_EQ(holder.ForwardKindTest(9), 5);
    EXPECT_EQ(holder.ForwardKindTest(8), 0);

    // The buff is never handed this fake, so it has to exist before ApplyBuffValue runs for the
    // value to be recorded in it.
    testing::FakeAbilityServices services;
    auto* const buff = Make<Buff>(CodeFromString("buff"));
    ASSERT_NE(buff, nullptr);
    buff->ApplyBuffValue(2.5f);
    // Checks that the value was applied exactly once, and guards the index below.
    ASSERT_EQ(services.appliedValues.size(), 1u);
    EXPECT_EQ(services.appliedValues[0], 2.5f);
}

}  // namespace
}  // namespace tessera
