/*
 * Exercises agents against a live registry: event subscriptions and the references they hold,
 * changes to the listener table during a dispatch, engine and watcher notifications, and the life
 * of links and pooled objects. Most tests subscribe probes to a subject, raise an event and read
 * what arrived, either from a probe's own delivered list or from the log that all probes share.
 * That log also collects entries from setup, so a test clears it just before the step it checks.
 */
#include "object/agent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/agent_link.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/object_test_support.h"
#include "object/watcher_ref.h"
#include "pathing/world_engine.h"

namespace tessera {
namespace {

using testing::Probe;
using testing::RegistryTest;

namespace po = platform::objects;

// Adds no reference for the caller, so the pointer is good only while something else, such as the
// world or a subscription, keeps the probe. A failed creation is passed on as null.
Probe* MakeProbe(const char* name) {
    Probe* const probe = static_cast<Probe*>(CreateAgent(Probe::kTypeCode));
    if (probe != nullptr) probe->name = name;
    return probe;
}

TEST_F(RegistryTest, ListenersAreCalledByEventCodeInSubscriptionOrder) {
    Probe* const subject = MakeProbe("subject");
    Probe* const a = MakeProbe("a");
    Probe* const b = MakeProbe("b");
    subject->AddListener(1, 0, a);
    subject->AddListener(2, 0, b);
    // b now listens to codes 1 and 2. Notifying 1 must reach it once, after a, and leave its
    // subscription to 2 alone.
    subject->AddListener(1, 0, b);
    testing::ProbeLog().clear();
    po::Event event(1);
    EXPECT_TRUE(subject->NotifyListeners(1, event));
    EXPECT_EQ(testing::ProbeLog(), (std::vector<std::string>{"a event 1", "b event 1"}));
    po::Event none(3);
    // The result tells whether anyone was subscribed to the code.
    EXPECT_FALSE(subject->NotifyListeners(3, none));
    // Removing both subscriptions of a code drops its record.
    subject->RemoveListener(1, a);
    EXPECT_TRUE(subject->HasListeners(1));
    subject->RemoveListener(1, b);
    EXPECT_FALSE(subject->HasListeners(1));
    EXPECT_TRUE(subject->HasListeners(2));
}

TEST_F(RegistryTest, ASubscriptionHoldsItsListener) {
    Probe* const subject = MakeProbe("subject");
    Probe* const listener = MakeProbe("listener");
    // The count is compared with its earlier value, so the test does not depend on how many
    // references a new agent starts with.
    const std::int32_t before = listener->RefCount();
    subject->AddListener(1, 0, listener);
    EXPECT_EQ(listener->RefCount(), before + 1);
    // Even removed from the world, the listener stays alive while subscribed.
    RemoveAgent(listener);
    po::Event event(1);
    subject->NotifyListeners(1, event);
    // This read is valid only because the subscription still holds the listener; after the
    // RemoveListener below, the pointer must not be used.
    EXPECT_EQ(listener->delivered, (std::vector<std::uint32_t>{1}));
    subject->RemoveListener(1, listener);  // the last reference: back to the pool
}

TEST_F(RegistryTest, AListenerThatUnsubscribesItselfIsRemovedAfterTheOutermostDispatch) {
    Probe* const subject = MakeProbe("subject");
    Probe* const quitter = MakeProbe("quitter");
    Probe* const stayer = MakeProbe("stayer");
    int depth = 0;
    quitter->onDeliver = [&](po::Event& event) {
        ++depth;
        // The nested call runs both listeners before the outer one goes on: quitter (outer),
        // quitter (nested), stayer (nested), then stayer (outer). That gives each of them two
        // deliveries.
        if (depth == 1) subject->NotifyListeners(1, event);  // nested dispatch of the same code
        // Runs twice, first in the nested delivery and then in the outer one, so asking again for
        // a removal that is already pending must do no harm.
        subject->RemoveListener(1, quitter);
        EXPECT_TRUE(subject->HasListeners(1));  // still there while dispatching
    };
    subject->AddListener(1, 0, quitter);
    subject->AddListener(1, 0, stayer);
    po::Event event(1);
    subject->NotifyListeners(1, event);
    EXPECT_EQ(quitter->delivered.size(), 2u);  // outer and nested call, then never again
    EXPECT_EQ(stayer->delivered.size(), 2u);   // by the nested and the outer dispatch
    // The outermost dispatch has ended, so quitter's removal has taken effect and only stayer's
    // count rises, from 2 to 3.
    subject->NotifyListeners(1, event);
    EXPECT_EQ(quitter->delivered.size(), 2u);
    EXPECT_EQ(stayer->delivered.size(), 3u);
    // The last one leaving drops the record.
    stayer->onDeliver = [&](po::Event&) { subject->RemoveListener(1, stayer); };
    subject->NotifyListeners(1, event);
    // Checked after NotifyListeners returns, because a removal asked for during a dispatch is
    // carried out at its end.
    EXPECT_FALSE(subject->HasListeners(1));
}

TEST_F(RegistryTest, AListenerMayRemoveTheSubjectDuringDispatch) {
    Probe* const subject = MakeProbe("subject");
    Probe* const listener = MakeProbe("listener");
    Probe* const second = MakeProbe("second");
    listener->onDeliver = [&](po::Event&) { RemoveAgent(subject); };
    subject->AddListener(1, 0, listener);
    subject->AddListener(1, 0, second);
    po::Event event(1);
    // True, because the first listener was reached before the table was cleared. The subject is
    // not touched after this line, since its removal may have released it.
    EXPECT_TRUE(subject->NotifyListeners(1, event));
    // Removal cleared the table; the rest of the dispatch delivers nothing more.
    EXPECT_TRUE(second->delivered.empty());
}

// A listener on the heap (so the sanitizers see its memory) that keeps working on itself after
// its delivery has run, as a buff clearing its state after removing its unit does.
class Buff : public Probe {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Tbuf");
    TypeCode GetTypeCode() const override { return kTypeCode; }
    // Records whether the object dies inside its own DeliverEvent. The results are static because
    // they are read after the object is gone.
    ~Buff() override {
        if (delivering == this) destroyedWhileDelivering = true;
        ++destroyed;
    }
    void DeliverEvent(po::Event& event) override {
        delivering = this;
        // Runs onDeliver, which may drop the last subscription to this object.
        Probe::DeliverEvent(event);
        // A write to the object after its delivery: if it had been freed meanwhile, a sanitizer
        // would report it here.
        unit = kNoHandle;
        delivering = nullptr;
    }

    ObjectHandle unit;
    static inline const Buff* delivering = nullptr;
    static inline bool destroyedWhileDelivering = false;
    static inline int destroyed = 0;
};

TEST_F(RegistryTest, AListenerHeldOnlyByItsSubscriptionOutlivesRemovingItsSubject) {
    // Registered with plain new and delete instead of a pool, so that a released Buff really goes
    // back to the heap.
    RegisterType(
        Buff::kTypeCode, Probe::kTypeCode, []() -> Agent* { return new Buff(); },
        [](Agent* agent) { delete agent; }, nullptr);
    // Static members keep their values between tests, so they are reset here.
    Buff::destroyedWhileDelivering = false;
    Buff::destroyed = 0;
    Probe* const unit = MakeProbe("unit");
    Buff* const buff = static_cast<Buff*>(CreateAgent(Buff::kTypeCode));
    ASSERT_NE(buff, nullptr);
    // Copied now, because the unit's pointer can no longer be used once the listener has removed
    // it.
    const ObjectHandle unitHandle = unit->Handle();
    buff->unit = unitHandle;
    unit->AddListener(1, 0, buff);
    // Out of the world: from now on only the subscription keeps the buff.
    RemoveAgent(buff);
    // One reference is left, the subscription's. The test proves nothing if anything else still
    // holds the buff.
    ASSERT_EQ(buff->RefCount(), 1);
    // Removing the unit clears its listener table, and with it the buff's last subscription, while
    // the buff is still inside DeliverEvent. The dispatch has to keep the buff alive until that
    // call returns.
    buff->onDeliver = [unit](po::Event&) { RemoveAgent(unit); };
    po::Event event(1);
    EXPECT_TRUE(unit->NotifyListeners(1, event));
    EXPECT_FALSE(Buff::destroyedWhileDelivering);
    // Exactly one: 0 would mean a leaked reference, 2 a double release.
    EXPECT_EQ(Buff::destroyed, 1) << "released once its delivery was over";
    EXPECT_EQ(ResolveHandle(unitHandle), nullptr);
}

TEST_F(RegistryTest, ClearListenersEmptiesTheTableAndAllowsNewSubscriptions) {
    Probe* const subject = MakeProbe("subject");
    Probe* const listener = MakeProbe("listener");
    subject->ClearListeners();  // no table: nothing happens
    EXPECT_FALSE(subject->HasListenerTable());
    subject->AddListener(1, 0, listener);
    subject->AddListener(2, 0, listener);
    subject->ClearListeners();
    EXPECT_FALSE(subject->HasListenerTable());
    EXPECT_FALSE(subject->HasListeners(1));
    EXPECT_FALSE(subject->HasListeners(2));
    // The first subscription after a clear has to build a new table.
    subject->AddListener(3, 0, listener);
    EXPECT_TRUE(subject->HasListeners(3));
}

TEST_F(RegistryTest, EngineNotificationsRaiseTheirEventsToLibrarySubscribers) {
    Probe* const subject = MakeProbe("subject");
    Probe* const watcher = MakeProbe("watcher");
    // The event codes are consecutive, so this loop covers all five. One watcher hears them all,
    // and an unexpected extra event would show up in its list.
    for (std::uint32_t code = kEventAgentRemoved; code <= kEventEngineExtra; ++code) {
        subject->SubscribeEngineEvent(code, 0, watcher);
    }
    AgentLink* const link = GetAgentLink(subject);
    struct Case {
        const char* kind;
        std::uint32_t expected;  // 0: nothing raised
    };
    // The last two raise nothing for different reasons: the link relays "cp&e" but the agent has
    // no event for it, while "zzzz" is not relayed at all.
    const Case cases[] = {
        {"cp&a", kEventEngineAttached},
        {"pj~e", kEventEngineAttached},
        {"cp&o", kEventEngineOwner},
        {"cp&p", kEventEngineOwner},
        {"cp&w", kEventEngineWatch},
        {"cp&x", kEventEngineExtra},
        {"cp&e", 0},
        {"zzzz", 0},
    };
    for (const Case& c : cases) {
        watcher->delivered.clear();
        // Sent through the link, not straight to the agent, so that the link's own filter is
        // tested as well.
        link->OnEngineNotification(CodeFromString(c.kind), EngineNotification{});
        if (c.expected == 0) {
            EXPECT_TRUE(watcher->delivered.empty()) << c.kind;
        } else {
            EXPECT_EQ(watcher->delivered, (std::vector<std::uint32_t>{c.expected})) << c.kind;
        }
    }
    // A dead agent hears nothing.
    MarkAgentDead(subject);
    watcher->delivered.clear();
    // This kind raised an event while the subject was alive, so the silence now comes from its
    // death.
    link->OnEngineNotification(CodeFromString("cp&x"), EngineNotification{});
    EXPECT_TRUE(watcher->delivered.empty());
}

// A watcher of owner's, registered with value 7 for listener, with a partner of its own and
// attached to a second watcher that has another partner.
TEST_F(RegistryTest, WatcherNotificationsCarryTheirValueAndNameTheirPartner) {
    Probe* const owner = MakeProbe("owner");
    Probe* const listener = MakeProbe("listener");
    Probe* const partner = MakeProbe("partner");
    Probe* const targetPartner = MakeProbe("target partner");
    Probe* const partnerListener = MakeProbe("partner listener");
    ListenerRef watcher;
    HandleObject* const object = RegisterListenerObject(watcher, owner, 7, nullptr, listener, 0);
    ASSERT_NE(object, nullptr);
    const auto partnerThrough = [](ListenerRef& ref, Probe* agent) {
        // ASSERT_NE returns from this lambda only; after a failure here the test body still goes
        // on.
        ASSERT_NE(RegisterListenerObject(ref, agent, 1, nullptr, nullptr, 0), nullptr);
    };
    ListenerRef ofPartner, ofTargetPartner, target;
    partnerThrough(ofPartner, partner);
    partnerThrough(ofTargetPartner, targetPartner);
    partnerThrough(target, owner);
    // The chain is now watcher to partner, and watcher to target to targetPartner. The target must
    // be registered before it is resolved for AttachToTarget.
    watcher.SetPartner(&ofPartner);
    target.SetPartner(&ofTargetPartner);
    watcher.AttachToTarget(target.Resolve());

    // A watcher's subscriptions are filed under the index of its object, not under its value 7.
    const std::uint32_t key = static_cast<std::uint32_t>(object->index);
    std::vector<std::pair<std::uint32_t, const Agent*>> heard;
    const auto record = [&heard](po::Event& event) {
        // The cast holds because watcher notifications arrive as AgentEvent; no other event may
        // reach these two listeners.
        heard.emplace_back(event.code, static_cast<AgentEvent&>(event).partner);
    };
    listener->onDeliver = record;
    partnerListener->onDeliver = record;
    const struct {
        TypeCode kind;
        const Agent* partner;
    } toListener[] = {
        {0x6066636C, nullptr}, {0x6072746C, nullptr}, {0x606C6B6C, targetPartner}, {0x60706965, partner}};
    for (const auto& c : toListener) {
        heard.clear();
        owner->OnEngineNotification(c.kind, EngineNotification{c.kind, 7, object});
        ASSERT_EQ(heard.size(), 1u) << std::hex << c.kind;
        // The event's code is the value given at registration, whatever the kind.
        EXPECT_EQ(heard[0].first, 7u) << std::hex << c.kind;
        EXPECT_EQ(heard[0].second, c.partner) << std::hex << c.kind;
    }

    // The once-only kind goes to the partner's subscriptions under the watcher's key, then those go.
    partner->AddListener(key, 3, partnerListener);
    heard.clear();
    // Both listeners record into the same list, so a size of 1 shows that only one of them was
    // called.
    owner->OnEngineNotification(0x6070656F, EngineNotification{0x6070656F, 7, object});
    ASSERT_EQ(heard.size(), 1u);
    // The partner's listener subscribed with 3, yet the event carries neither 3 nor the watcher's
    // 7.
    EXPECT_EQ(heard[0].first, 0xFFFFFFFFu);
    EXPECT_EQ(heard[0].second, partner);
    EXPECT_FALSE(partner->HasListeners(key));
    EXPECT_TRUE(owner->HasListeners(key)) << "the owner's own subscriptions stay";
}

TEST_F(RegistryTest, LinksNameHashAndRelay) {
    CreateRequest request;
    request.category = kCategoryAgentLink;
    request.classCode = CodeFromString("hpea");
    AgentLink* const link = CreateAgentLink(request, 1);
    ASSERT_NE(link, nullptr);
    // The link carries no agent yet, so its name is the class code as text.
    EXPECT_STREQ(link->GetName(), "hpea");
    link->index = 1;
    link->serial = 0;
    std::uint32_t sum = 0;
    link->AddToHash(sum);
    // Only the lowest byte of index is non-zero: (1 * 31277) ^ 1 = 31276.
    EXPECT_EQ(sum, 31276u);
    DumpSink sink;
    link->index = 7;
    link->serial = 42;
    link->Dump(sink);
    EXPECT_EQ(sink.Text(), "AgentLink\nlink: handle 7 42\n");
    GetTypeRegistry()->LinkPool().Destroy(link);

    Agent* const probe = CreateAgent(Probe::kTypeCode);
    // With an agent, the name comes from the agent's class instead.
    EXPECT_STREQ(GetAgentLink(probe)->GetName(), "Probe");
}

TEST_F(RegistryTest, TheLinkOperationRemovesTheAgentWithItsLink) {
    Probe* const probe = MakeProbe("probe");
    const ObjectHandle handle = probe->Handle();
    // Without this reference the second ApplyLinkOp could run on an agent already returned to its
    // pool.
    const po::RefPtr<Agent> keep(probe);  // to ask it afterwards
    testing::ProbeLog().clear();
    probe->ApplyLinkOp();
    EXPECT_EQ(ResolveHandle(handle), nullptr);
    EXPECT_EQ(LookupHandle(handle.index, handle.serial), nullptr) << "the link is gone too";
    EXPECT_EQ(testing::ProbeLog().back(), "probe before-removal");
    testing::ProbeLog().clear();
    // An empty log shows that the removal steps do not run a second time.
    probe->ApplyLinkOp();  // no link any more: nothing
    EXPECT_TRUE(testing::ProbeLog().empty());
}

TEST_F(RegistryTest, TheLinkPoolIsMadeOnFirstUseAndCountsEveryLink) {
    // Asked before any call to LinkPool(), which would itself make the pool.
    EXPECT_FALSE(GetTypeRegistry()->HasLinkPool());
    CreateAgent(Probe::kTypeCode);
    CreateAgent(Probe::kTypeCode);
    ASSERT_TRUE(GetTypeRegistry()->HasLinkPool());
    // Each agent brings one link. Both counts are 2 because no link has been destroyed yet.
    EXPECT_EQ(GetTypeRegistry()->LinkPool().CreatedCount(), 2u);
    EXPECT_EQ(GetTypeRegistry()->LinkPool().LiveCount(), 2u);
}

TEST_F(RegistryTest, TheLastReleaseOfAPooledAgentReturnsItToItsOwnPool) {
    Agent* const sub = CreateAgent(testing::SubProbe::kTypeCode);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(testing::SubProbePool::Pool().LiveCount(), 1u);
    // SubProbe derives from Probe but has a pool of its own; a count here would mean the base
    // class's pool was used.
    EXPECT_EQ(testing::ProbePool::Pool().LiveCount(), 0u);
    // The test holds no reference, so this removal releases the last one and sub must not be used
    // afterwards.
    RemoveAgent(sub);
    EXPECT_EQ(testing::SubProbePool::Pool().LiveCount(), 0u);
}

}  // namespace
}  // namespace tessera
