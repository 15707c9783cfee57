// Programs and what they answer: the language's values, operators, blocks, routines and the
// engine's own natives, each row one small program whose routine Main gives the result.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "script/script_test_support.h"

namespace tessera {
namespace {

using script_test::CompileText;
using script_test::ErrorList;
using script_test::MakeTestEngine;
using script_test::RunMain;

// One row of the table: what names the row in a failure message, program is a whole source text,
// and expected is what its Main must answer.
struct ResultCase {
    const char* what;
    std::string program;
    // The raw 32-bit word, whatever Main's result type: a boolean is 0 or 1, a real is its bit
    // pattern, and a negative integer is its two's complement, so -3 stands as 0xFFFFFFFD.
    std::uint32_t expected;
};

// Copies the float's bits without converting the value, so 2.5 becomes its bit pattern and not 2.
// Rows that use it therefore ask for bit-exact reals: 0.1 * 3.0 must match the product of two
// 32-bit floats, not a rounded double.
std::uint32_t RealWord(const float value) {
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

// Rows that call a routine several times often weight the answers by powers of ten, so that a
// wrong number shows which call went wrong. For the negated comparisons, Pick(1) and Pick(3) leave
// at the first condition with 1, while Pick(2) fails it and passes the second with 2: 100 + 20 + 1
// = 121. For the short-cut row, All(false, 1) is 2, All(true, 1) is 1, Any(true, 5) is 1 and
// Any(false, 5) is 2, which gives 2112.
std::vector<ResultCase> ResultCases() {
    // Some expected values are chosen so that a mistake changes them. In the loop row, total stays
    // 0 only if fresh is cleared on every pass; a kept value would give 0 + 5 + 5 = 10. In the row
    // with Pick(f and x, y), the jump over x must still reach the load of y, so the two loads must
    // not be fused; a false first argument then gives 5 + 100 = 105. For the literal operands, i
    // is 5 after the subtraction, so the sum is 15 % -1 = 0, plus -5, plus 2, which is -3.
    return {
        {"integers wrap at 32 bits", "routine Main() gives integer\n answer 2147483647 + 1\nend routine\n",
         0x80000000u},
        {"the lowest integer", "routine Main() gives integer\n answer -2147483648\nend routine\n",
         0x80000000u},
        {"hex literals keep 32 bits", "routine Main() gives integer\n answer 0xFFFF0000\nend routine\n",
         0xFFFF0000u},
        {"a code's first character is its top byte",
         "routine Main() gives integer\n answer 'hfoo'\nend routine\n", 0x68666F6Fu},
        {"division truncates", "routine Main() gives integer\n answer -7 / 2\nend routine\n",
         static_cast<std::uint32_t>(-3)},
        {"remainder keeps the dividend's sign", "routine Main() gives integer\n answer -7 % 2\nend routine\n",
         static_cast<std::uint32_t>(-1)},
        {"the one quotient beyond 32 bits wraps",
         "routine Main() gives integer\n integer low = -2147483648\n answer low / -1\nend routine\n",
         0x80000000u},
        {"precedence", "routine Main() gives integer\n answer 2 + 3 * 4 - (1 + 1) * 2\nend routine\n", 10},
        {"integers widen to reals", "routine Main() gives real\n answer 1 + 0.5 * 3\nend routine\n",
         RealWord(2.5f)},
        {"real literals with exponents", "routine Main() gives real\n answer 1.5e2\nend routine\n",
         RealWord(150.0f)},
        {"reals are 32-bit", "routine Main() gives real\n real a = 0.1\n answer a * 3.0\nend routine\n",
         RealWord(0.1f * 3.0f)},
        {"integer and real compare as reals", "routine Main() gives boolean\n answer 2 > 1.5\nend routine\n",
         1},
        {"logic", "routine Main() gives boolean\n answer (1 < 2) and not (2 < 1) or false\nend routine\n", 1},
        {"and stops at false",
         "integer calls = 0\nroutine Count() gives boolean\n set calls = calls + 1\n answer true\nend "
         "routine\n"
         "routine Main() gives integer\n boolean b = false and Count()\n set b = true or Count()\n answer "
         "calls\nend routine\n",
         0},
        {"text escapes",
         "routine Main() gives integer\n answer TextLength(\"a\\nb\\\"c\\\\\")\nend routine\n", 6},
        {"texts join and compare by content",
         "routine Main() gives boolean\n text a = \"ab\"\n answer a + \"c\" == \"a\" + \"bc\"\nend routine\n",
         1},
        {"texts of numbers",
         "routine Main() gives boolean\n answer IntegerText(-12) + RealText(2.5) == \"-122.5\"\nend "
         "routine\n",
         1},
        {"arrays start at zero and keep what is set",
         "integer array a\nroutine Main() gives integer\n set a[5] = 7\n answer a[5] * 10 + a[4]\nend "
         "routine\n",
         70},
        {"recursion",
         "routine Fib(integer n) gives integer\n when n < 2 then\n  answer n\n end when\n"
         " answer Fib(n - 1) + Fib(n - 2)\nend routine\n"
         "routine Main() gives integer\n answer Fib(15)\nend routine\n",
         610},
        {"repeat and leave",
         "routine Main() gives integer\n integer i = 0\n integer sum = 0\n repeat\n  leave when i > 10\n"
         "  set sum = sum + i\n  set i = i + 1\n end repeat\n answer sum\nend routine\n",
         55},
        {"when, otherwise when, otherwise",
         "routine Pick(integer n) gives integer\n when n == 1 then\n  answer 10\n otherwise when n == 2 "
         "then\n"
         "  answer 20\n otherwise\n  answer 30\n end when\nend routine\n"
         "routine Main() gives integer\n answer Pick(1) + Pick(2) + Pick(3)\nend routine\n",
         60},
        {"none for handle kinds",
         "kind thing from handle\nkind part from thing\nthing t = none\n"
         "routine Main() gives boolean\n part p = none\n set t = p\n answer t == none and p == t\nend "
         "routine\n",
         1},
        {"routine references",
         "routine G()\nend routine\nroutine Main() gives boolean\n callback c = @G\n answer c != none\nend "
         "routine\n",
         1},
        {"a local declared in a loop starts anew",
         "routine Main() gives integer\n integer pass = 0\n integer total = 0\n repeat\n  integer fresh\n"
         "  set total = total + fresh\n  set fresh = 5\n  set pass = pass + 1\n  leave when pass == 3\n end "
         "repeat\n"
         " answer total\nend routine\n",
         0},
        {"globals are set in order, calls included",
         "routine Two() gives integer\n answer 2\nend routine\ninteger a = Two()\ninteger b = a * 21\n"
         "routine Main() gives integer\n answer b\nend routine\n",
         42},
        {"whole part of a real saturates",
         "routine Main() gives integer\n answer WholeOf(-1.0e20)\nend routine\n", 0x80000000u},
        {"text parts",
         "routine Main() gives boolean\n answer TextPart(\"tessera\", 2, 5) == \"sse\"\nend routine\n", 1},
        {"negated comparisons choose the other way",
         "routine Pick(integer n) gives integer\n when not (n == 2) then\n  answer 1\n end when\n"
         " when not (n < 2) and n != 3 then\n  answer 2\n end when\n answer 3\nend routine\n"
         "routine Main() gives integer\n answer Pick(1) * 100 + Pick(2) * 10 + Pick(3)\nend routine\n",
         121},
        {"a short-cut and or or lands after the comparison the condition fuses with",
         "routine All(boolean b, integer n) gives integer\n when b and n < 3 then\n  answer 1\n end when\n"
         " answer 2\nend routine\n"
         "routine Any(boolean b, integer n) gives integer\n when b or n < 3 then\n  answer 1\n end when\n"
         " answer 2\nend routine\n"
         "routine Main() gives integer\n answer All(false, 1) * 1000 + All(true, 1) * 100 + Any(true, 5) * "
         "10 +"
         " Any(false, 5)\nend routine\n",
         2112},
        {"a short-cut and lands before the argument after it",
         "routine Pick(boolean a, integer y) gives integer\n when a then\n  answer y\n end when\n answer y + "
         "100\nend routine\n"
         "routine Main() gives integer\n boolean f = false\n boolean x = true\n integer y = 5\n answer "
         "Pick(f "
         "and x, y)\nend routine\n",
         105},
        {"literal operands",
         "routine Main() gives integer\n integer i = 7\n set i = i - 2\n answer i * 3 % -1 + i / -1 + i % "
         "3\nend routine\n",
         static_cast<std::uint32_t>(-5 + 2)},
        {"texts to numbers",
         "routine Main() gives integer\n answer TextToInteger(\" -42x\") + WholeOf(TextToReal(\"2.5\"))\nend "
         "routine\n",
         static_cast<std::uint32_t>(-40)},
    };
}

// One engine compiles every row, but each run gets a new context and thread from RunMain, so
// globals set by one program cannot reach the next.
TEST(ScriptRun, ProgramsAnswerWhatTheLanguageSays) {
    const auto engine = MakeTestEngine();
    for (const ResultCase& test : ResultCases()) {
        SCOPED_TRACE(test.what);
        const auto compiled = CompileText(*engine, test.program);
        // Later lines need the program, so a row that does not compile ends the whole test here,
        // with the collected compile errors in the message.
        ASSERT_NE(compiled.program, nullptr) << ErrorList(compiled.errors);
        const ScriptRunResult result = RunMain(compiled.program);
        // The status is checked apart from the result, so that a failed run cannot pass in a row
        // that expects 0.
        EXPECT_EQ(result.status, ScriptRunStatus::kFinished);
        EXPECT_EQ(result.result, test.expected);
    }
}

// A program that must compile and then fail while running; it needs no expected word because only
// the status counts.
struct FailureCase {
    const char* what;
    std::string program;
};

// Each program here is valid source, so the error must come from the run and not from the
// compiler. The recursion and the doubling text have no end of their own, so they finish only if
// the engine stops them with a failure. The index 8192 is the first one past the longest array,
// whose last index is 8191.
TEST(ScriptRun, RunTimeErrorsEndTheRunWithoutHarm) {
    const auto engine = MakeTestEngine();
    // A literal zero divisor has a row of its own because the compiler fuses literal right
    // operands into the instruction but leaves out division by 0, so this must still fail at run
    // time.
    const std::vector<FailureCase> cases = {
        {"division by zero", "routine Main() gives integer\n integer z = 0\n answer 1 / z\nend routine\n"},
        {"remainder by zero", "routine Main() gives integer\n integer z = 0\n answer 1 % z\nend routine\n"},
        {"division by a literal zero",
         "routine Main() gives integer\n integer one = 1\n answer one / 0\nend routine\n"},
        {"negative index", "integer array a\nroutine Main() gives integer\n answer a[-1]\nend routine\n"},
        {"index past the end", "integer array a\nroutine Main()\n set a[8192] = 1\nend routine\n"},
        {"endless recursion", "routine Main()\n do Main()\nend routine\n"},
        {"texts that double without end",
         "routine Main()\n text t = \"ab\"\n repeat\n  set t = t + t\n end repeat\nend routine\n"},
    };
    for (const FailureCase& test : cases) {
        SCOPED_TRACE(test.what);
        const auto compiled = CompileText(*engine, test.program);
        ASSERT_NE(compiled.program, nullptr) << ErrorList(compiled.errors);
        // The context is made here and not through RunMain, because the thread is examined and run
        // again after the failure.
        const auto context = ScriptContext::Make(compiled.program);
        ASSERT_NE(context, nullptr);
        const auto thread = context->MakeThread();
        const ScriptRunResult result = thread->RunRoutine("Main");
        EXPECT_EQ(result.status, ScriptRunStatus::kFailed);
        // A failed run must leave no half-finished routine on the thread, or the next run could
        // not start from the beginning.
        EXPECT_TRUE(thread->IsIdle());
        // The context stays usable.
        EXPECT_EQ(thread->RunRoutine("Main").status, ScriptRunStatus::kFailed);
    }
}

// First values are computed by the initialiser routine when a context is made, so an error in them
// shows up there and not in a run of Main; this program has no Main at all.
TEST(ScriptRun, GlobalsThatCannotBeSetMakeNoContext) {
    const auto engine = MakeTestEngine();
    const auto compiled = CompileText(*engine, "integer zero = 0\ninteger bad = 1 / zero\n");
    // The divisor is a global and not a literal, and the division waits for the initialiser, so
    // compiling must succeed.
    ASSERT_NE(compiled.program, nullptr);
    EXPECT_EQ(ScriptContext::Make(compiled.program), nullptr);
}

// Every pass makes new texts, the number's and the joined one, and stores only the joined one in
// kept, which lets go of the text from the pass before. After 50,000 passes nearly all of them are
// unreachable, while the one in the global must survive.
TEST(ScriptRun, TextsNobodyHoldsAreCollected) {
    const auto engine = MakeTestEngine();
    const auto compiled = CompileText(*engine,
                                      "text kept = \"\"\n"
                                      "routine Main() gives integer\n"
                                      " integer i = 0\n"
                                      " repeat\n"
                                      "  leave when i == 50000\n"
                                      "  set kept = IntegerText(i) + \"!\"\n"
                                      "  set i = i + 1\n"
                                      " end repeat\n"
                                      " answer TextLength(kept)\n"
                                      "end routine\n");
    ASSERT_NE(compiled.program, nullptr);
    const auto context = ScriptContext::Make(compiled.program);
    const auto thread = context->MakeThread();
    // The loop takes many instructions on each of its 50,000 passes, and each instruction uses a
    // step of the run's budget, so this call gives its own second argument instead of the default.
    const ScriptRunResult result = thread->RunRoutine("Main", 10000000);
    // A run that stopped early would leave a shorter number in kept, so the checks below mean
    // something only after a finished run.
    ASSERT_EQ(result.status, ScriptRunStatus::kFinished);
    EXPECT_EQ(result.result, 6u);  // "49999!"
    // Collects once more before counting, since texts dropped late in the loop may still be
    // waiting.
    context->CollectTexts();
    // A small bound rather than an exact count: it leaves room for the held text and a few others,
    // yet fails if even a tiny share of the loop's texts stays alive.
    EXPECT_LT(context->Texts().LiveCount(), 10u);
}

}  // namespace
}  // namespace tessera
