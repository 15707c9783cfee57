/*
 * Drives a host of eight properties through binding, updating, reading and writing, and checks
 * values, flags and list membership. Getters append their names to a shared log, so the order and
 * number of evaluations can be compared as a list of strings. Slot numbers in the tests refer to
 * the table filled in TestHost's constructor. Several checks depend on the ones before them, since
 * a typed read may itself evaluate a node and clear its pending flag.
 */
#include "model/property_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr float kPi = std::numbers::pi_v<float>;

// A host with one property of each node type; the clock is always listed, the token notifies.
class TestHost final : public PropertyHost {
  public:
    // The base sizes the table before any attaching, and 8 covers slots 0 to 7. Attaching is done
    // in the body, once the members exist, so their own initialisers cannot reset the kind and
    // flags it stores.
    TestHost() : PropertyHost(8) {
        AttachProperty(clock, 0, kPropertyAlwaysListed, kPropertyFloat);
        AttachProperty(position, 1, 0, kPropertyVector3);
        AttachProperty(scale, 2, 0, kPropertyFloat);
        AttachProperty(angle, 3, 0, kPropertyFloat);
        AttachProperty(rotation, 4, 0, kPropertyMatrix);
        AttachProperty(colour, 5, 0, kPropertyColor);
        AttachProperty(alpha, 6, 0, kPropertyInt);
        AttachProperty(token, 7, kPropertyNotifyOnly, kPropertyInt);
    }

    // Members are destroyed before the base class, so each listed node unlinks itself while the
    // host's list head still exists.
    TimeNode clock;
    Vector3Node position;
    FloatNode scale{1.0f};
    AngleNode angle{0.0f};
    MatrixNode rotation;
    ColorNode colour{0xFFFFFFFFu};
    IntNode alpha{255};
    IntNode token{-1};
};

// Getters that write a fixed value and log their calls.
struct Probe {
    // Borrowed: the log has to outlive every update or read that may call the getter.
    std::vector<std::string>* log = nullptr;
    std::string name;
    float value = 0.0f;
};

// The pointer leads to a copy of the node's value, of the node's own type, so this getter suits
// only float slots such as 0, 2 and 3.
void FloatGetter(void* const data, void* const value, float /*step*/) {
    auto* const probe = static_cast<Probe*>(data);
    probe->log->push_back(probe->name);
    *static_cast<float*>(value) = probe->value;
}

// Integer nodes hold an unsigned word, hence the pointer type. The probe's value must not be
// negative, because converting a negative float such as -1 to unsigned is undefined.
void IntGetter(void* const data, void* const value, float /*step*/) {
    auto* const probe = static_cast<Probe*>(data);
    probe->log->push_back(probe->name);
    *static_cast<std::uint32_t*>(value) = static_cast<std::uint32_t>(probe->value);
}

class PropertyHostTest : public ::testing::Test {
  protected:
    RefPtr<TestHost> host_{new TestHost()};
    std::vector<std::string> log_;
};

TEST(AngleNodeTest, WrapsToOneTurn) {
    struct Case {
        float in;
        float out;
    };
    // 5π loses two whole turns and leaves π; -π/2 gains one and becomes 3π/2. The two whole turns
    // differ by sign: 2π gives 0, while -2π stays at a full turn.
    const Case cases[] = {
        {-kPi / 2, 3 * kPi / 2}, {2 * kPi, 0.0f}, {-2 * kPi, 2 * kPi}, {5 * kPi, kPi}, {0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // The constructor and Set each compute the wrapped angle, so both are tried.
        AngleNode made(c.in);
        EXPECT_NEAR(made.value(), c.out, 1e-5f) << c.in << " made";
        AngleNode set;
        set.Set(c.in);
        EXPECT_NEAR(set.value(), c.out, 1e-5f) << c.in << " set";
        EXPECT_NEAR(set.cosine(), std::cos(c.out), 1e-5f);
        EXPECT_NEAR(set.sine(), std::sin(c.out), 1e-5f);
    }
    // Equality holds without a tolerance: the remainder is exactly 0 and one full turn is added to
    // it.
    EXPECT_EQ(AngleNode(-2 * kPi).value(), 2 * kPi) << "a negative whole turn holds a full turn exactly";
}

TEST_F(PropertyHostTest, EqualPrioritiesRunNewestFirstAndHigherPrioritiesBeforeThem) {
    Probe older{&log_, "older", 2.0f};
    Probe newer{&log_, "newer", 3.0f};
    Probe high{&log_, "high", 4.0f};
    Probe low{&log_, "low", 5.0f};
    host_->BindProperty(2, FloatGetter, &older, 1.0f);
    host_->BindProperty(3, FloatGetter, &newer, 1.0f);
    // A null getter on a node that is not always listed leaves it out of the list, so slot 1 adds
    // nothing to the log.
    host_->BindProperty(1, nullptr, nullptr, 0.0f);
    host_->BindProperty(6, IntGetter, &low, -1.0f);
    host_->BindProperty(7, IntGetter, &high, 5.0f);
    host_->Update(0.1f);
    // The priorities in list order are 5, 1, 1, 0 and -1. The two equal ones appear in reverse
    // order of binding, and the 0 is the clock.
    EXPECT_EQ(log_, (std::vector<std::string>{"high", "newer", "older", "low"}))
        << "the always-listed clock (priority 0) sits among them silently";
    EXPECT_EQ(host_->GetFloatProperty(2), 2.0f);
    EXPECT_EQ(host_->GetIntProperty(6), 5);
    // The getter wrote 4, but into a copy that was thrown away.
    EXPECT_EQ(host_->GetIntProperty(7), -1) << "a notification-only property keeps its value";
    EXPECT_NEAR(host_->GetFloatProperty(0), 0.1f, 1e-6f) << "the clock adds its step";
}

TEST_F(PropertyHostTest, RebindingMovesANodeAndUnbindingDropsItFromTheUpdate) {
    Probe a{&log_, "a", 1.0f};
    Probe b{&log_, "b", 2.0f};
    host_->BindProperty(2, FloatGetter, &a, 1.0f);
    host_->BindProperty(3, FloatGetter, &b, 2.0f);
    // At priority 1 the node stood behind slot 3; at 3 it moves ahead. The single "a" in the log
    // shows that its old place was given up.
    host_->BindProperty(2, FloatGetter, &a, 3.0f);
    host_->Update(0.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "b"}));

    log_.clear();
    host_->BindProperty(2, nullptr, nullptr, 0.0f);
    EXPECT_FALSE(host_->Node(2)->IsListed());
    EXPECT_NE(host_->Node(2)->flags() & kPropertyPending, 0);
    host_->Update(0.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"b"}));
    // This read finds the node pending with no getter, so it only clears the flag. The check after
    // it relies on that and must stay second.
    EXPECT_EQ(host_->GetFloatProperty(2), 1.0f) << "the last evaluated value stays";
    EXPECT_EQ(host_->Node(2)->flags() & kPropertyPending, 0) << "the typed get settles it";

    host_->BindProperty(0, nullptr, nullptr, 0.0f);
    EXPECT_TRUE(host_->Node(0)->IsListed()) << "an always-listed node stays listed";
}

TEST_F(PropertyHostTest, AGetEvaluatesAPendingBindingOnce) {
    Probe probe{&log_, "scale", 7.0f};
    host_->BindProperty(2, FloatGetter, &probe, 0.0f);
    // No update has run: binding marked the node pending, and this read calls the getter.
    EXPECT_EQ(host_->GetFloatProperty(2), 7.0f);
    EXPECT_EQ(host_->GetFloatProperty(2), 7.0f);
    EXPECT_EQ(log_.size(), 1u) << "once evaluated, a get reads the held value";
    PropertyBinding binding;
    ASSERT_TRUE(host_->GetPropertyBinding(2, binding));
    EXPECT_EQ(binding.getter, &FloatGetter);
    EXPECT_EQ(binding.data, &probe);
}

TEST_F(PropertyHostTest, SettingMarksAChangeOnlyForADifferentValue) {
    host_->Node(2)->ClearFlags(kPropertyChanged);
    // The scale starts at 1, so this stores nothing.
    host_->SetFloatProperty(2, 1.0f);
    EXPECT_EQ(host_->Node(2)->flags() & kPropertyChanged, 0) << "an equal value";
    host_->SetFloatProperty(2, std::numeric_limits<float>::quiet_NaN());
    EXPECT_NE(host_->Node(2)->flags() & kPropertyChanged, 0);
    // The flag stays until cleared, so without this line the next check would pass on the earlier
    // change.
    host_->Node(2)->ClearFlags(kPropertyChanged);
    host_->SetFloatProperty(2, std::numeric_limits<float>::quiet_NaN());
    EXPECT_NE(host_->Node(2)->flags() & kPropertyChanged, 0) << "a NaN never equals the held NaN";

    host_->SetColorProperty(5, 0xFFFFFFFFu);
    EXPECT_EQ(host_->Node(5)->flags() & kPropertyChanged, 0);
    host_->SetColorValueProperty(5, 0x80FF0000u);
    EXPECT_EQ(host_->GetColorProperty(5), 0x80FF0000u);
    EXPECT_NE(host_->Node(5)->flags() & kPropertyChanged, 0);

    Matrix3 turned = kIdentityMatrix3;
    turned[1] = 1.0f;
    host_->SetMatrixProperty(4, turned);
    EXPECT_EQ(host_->GetMatrixProperty(4), turned);
}

TEST_F(PropertyHostTest, ASetOnABoundListedPropertyDropsTheGetterButKeepsItListed) {
    Probe probe{&log_, "clock", 9.0f};
    host_->BindProperty(0, FloatGetter, &probe, 0.0f);
    // The getter is dropped while still pending, before its first call, which is why the log is
    // empty at the end.
    host_->SetFloatProperty(0, 1.0f);
    PropertyBinding binding;
    host_->GetPropertyBinding(0, binding);
    EXPECT_EQ(binding.getter, nullptr);
    EXPECT_TRUE(host_->Node(0)->IsListed());
    host_->Update(0.5f);
    EXPECT_TRUE(log_.empty());
    // 1 plus the step of 0.5. The node is still pending, so the read evaluates the clock once
    // more, with step 0.
    EXPECT_EQ(host_->GetFloatProperty(0), 1.5f) << "the clock keeps accumulating";
}

TEST_F(PropertyHostTest, TheMaskedVectorSetKeepsTheMaskedComponents) {
    host_->SetVector3PropertyMasked(1, {1, 2, 3});
    // 0x5 is 1 + 4, which keeps x and z and lets only y change from 2 to 8.
    host_->SetVector3PropertyMasked(1, {7, 8, 9}, 0x5);
    Vector3 out;
    ASSERT_TRUE(host_->GetVector3Property(1, out));
    EXPECT_EQ(out, (Vector3{1, 8, 3}));
    host_->SetVector3PropertyMasked(1, {0, 0, 0}, 0x7);
    host_->GetVector3Property(1, out);
    EXPECT_EQ(out, (Vector3{1, 8, 3})) << "mask 7 only clears the binding";
}

TEST_F(PropertyHostTest, IndicesOutsideTheTableOrOfAnotherTypeAreRefusedSafely) {
    // Values unlike the zero default, so that an output written by mistake would show.
    Vector3 out{4, 5, 6};
    EXPECT_FALSE(host_->GetVector3Property(2, out)) << "a float is no vector";
    EXPECT_FALSE(host_->GetVector3Property(99, out));
    EXPECT_EQ(out, (Vector3{4, 5, 6}));
    EXPECT_EQ(host_->GetFloatProperty(-1), 0.0f);
    host_->SetFloatProperty(1, 3.0f);
    // One past the last slot. The getter would dereference its null data if this binding were ever
    // taken up.
    host_->BindProperty(8, FloatGetter, nullptr, 0.0f);
    host_->GetVector3Property(1, out);
    EXPECT_EQ(out, (Vector3{})) << "the vector is untouched by a float set";
}

TEST(PropertyHostLifetimeTest, ANodeDestroyedBeforeItsHostLeavesTheList) {
    RefPtr<TestHost> host(new TestHost());
    std::vector<std::string> log;
    Probe probe{&log, "late", 1.0f};
    {
        FloatNode extra;
        host->AttachProperty(extra, 2, kPropertyAlwaysListed, kPropertyFloat);
        // Priority 9 puts the node ahead of the clock, at the head of the list. Its destruction at
        // the end of this block must therefore repair the host's own head pointer.
        host->BindProperty(2, FloatGetter, &probe, 9.0f);
    }
    host->Update(0.0f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tessera
