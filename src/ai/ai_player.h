#pragma once
// AIPlayer ("AI-1"): the computer player of one player. It keeps the units it controls (a chain of
// "uref" nodes, one per unit), up to four towns, its guard posts, its two captains, a stack of the
// commands sent to it, the flag bits its script sets and up to six script threads; between script
// runs its own timers do its periodic work.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ai/ai_names.h"
#include "ai/ai_pending_orders.h"
#include "ai/ai_saved_lists.h"
#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"

namespace tessera {

class AICaptain;
class AIGuardPost;
class AIThread;
class AITownSite;
class ScriptContext;
class ScriptProgram;
class ScriptThread;
class Unit;
class Widget;

// The computer player's script: the script file it runs, the program compiled from it with the
// declarations, and the running copy its threads share. Saved as the file name and the copy; a
// load compiles the file again and reads the copy against it.
struct AIPlayerScript {
    AIPlayerScript();
    ~AIPlayerScript();
    AIPlayerScript(const AIPlayerScript&) = delete;
    AIPlayerScript& operator=(const AIPlayerScript&) = delete;

    void Save(platform::objects::MemoryStream& stream) const;
    void Load(platform::objects::MemoryStream& stream);

    std::string scriptName;
    std::shared_ptr<const ScriptProgram> program;
    std::shared_ptr<ScriptContext> context;
};

class AIPlayer : public AgentClass<AIPlayer, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = ai_names::kPlayerCode;
    static constexpr const char* kClassName = "AIPlayer";

    static constexpr std::int32_t kThreadSlots = 6;
    static constexpr std::int32_t kCommandSlots = 12;
    static constexpr std::int32_t kTownSlots = 4;
    static constexpr std::int32_t kTreeSlots = 8;

    // flags bits.
    static constexpr std::uint32_t kFlagChoosingMainTown = 0x1;
    static constexpr std::uint32_t kFlagMaySightEnemy = 0x2;
    // Its heroes, and its other units, step back from attackers at the moments the retreat rule
    // picks (sim/abilities/autouse/retreat_rule.h).
    static constexpr std::uint32_t kFlagHeroesStepBack = 0x8;
    static constexpr std::uint32_t kFlagUnitsStepBack = 0x10;
    // The captains may send a group home that is losing its fight.
    static constexpr std::uint32_t kFlagMayRetreat = 0x20;
    static constexpr std::uint32_t kFlagKeepGroupsWhileHarvesting = 0x40;
    static constexpr std::uint32_t kFlagRegroupToAttack = 0x100;
    static constexpr std::uint32_t kFlagMirroredAs20 = 0x200;
    // The captains' heroes take the items their groups come by.
    static constexpr std::uint32_t kFlagPicksUpItems = 0x400;
    static constexpr std::uint32_t kFlagWoundedCountInPlace = 0x1000;
    static constexpr std::uint32_t kFlagAttackWeakHall = 0x2000;
    static constexpr std::uint32_t kFlagMirroredAs40 = 0x4000;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("playerIndex", self.playerIndex);
        v("unitListHead", self.unitListHead);
        v("callbackUnit", self.callbackUnit);
        v("weakEnemyHall", self.weakEnemyHall);
        v("scriptTarget", self.scriptTarget);
        v("heroSkillChooser", self.heroSkillChooser);
        v("treeSlot", self.treeSlot);
        v("treeDistance", self.treeDistance);
        v("nextTreeSlot", self.nextTreeSlot);
        v("pointX", self.pointX);
        v("pointY", self.pointY);
        v("defenseTarget", self.defenseTarget);
        v("allyTarget", self.allyTarget);
        v("repairWorker", self.repairWorker);
        v("townIndex", self.townIndex);
        v("guardPostListHead", self.guardPostListHead);
        v("guardRefillLimit", self.guardRefillLimit);
        v("currentTownCache", self.currentTownCache);
        v("pauseCount", self.pauseCount);
        v("commandCount", self.commandCount);
        v("commands", self.commands);
        v("commandData", self.commandData);
        v("threads", self.threads);
        v("runningSlot", self.runningSlot);
        v("attackCaptain", self.attackCaptain);
        v("defenseCaptain", self.defenseCaptain);
        v("flags", self.aiFlags);
        v("enemyScanRunning", self.enemyScanRunning);
        v("nearestEnemyBase", self.nearestEnemyBase);
        v("nearestEnemyUnit", self.nearestEnemyUnit);
        v("nearestEnemyBaseDistance", self.nearestEnemyBaseDistance);
        v("nearestEnemyUnitDistance", self.nearestEnemyUnitDistance);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.script);
        v(self.pendingOrders);
        v(self.enemyCandidates);
        v(self.updateTimer);
        v(self.slowTimer);
        v(self.pendingOrderTimer);
        v(self.enemyScanTimer);
        v(self.buildRetryTimer);
        v(self.currentTownTimer);
    }

    void Init(std::int32_t index);
    // Compiles the script with the declarations and starts its main thread; nothing once a
    // program is set.
    void StartScript(const char* scriptName);
    // Starts a thread of the routine (0: the main routine) in the first free slot; nothing when
    // six threads live.
    void StartThread(std::uint32_t function);
    // The count before the push; kCommandSlots (and nothing kept) when full.
    std::int32_t PushCommand(std::int32_t command, std::int32_t data);
    void SetPaused(bool pause);
    bool IsPaused() const { return pauseCount > 0; }
    AIThread* ThreadInSlot(std::int32_t slot) const;
    AIThread* RunningThread() const { return ThreadInSlot(runningSlot); }
    AICaptain* AttackCaptain() const;
    AICaptain* DefenseCaptain() const;

    // --- the units it controls (ai_unit_adoption.cpp) ---
    void AdoptUnit(Unit& unit);
    void RemoveUnit(Unit& unit);
    AITownSite* NearestTown(Unit& unit);
    // The slot that holds the site index (entered in the first empty slot when missing);
    // kTownSlots when all four are taken by others.
    std::int32_t AddTownIndex(std::int32_t siteIndex);
    void ChooseMainTown();
    void PlaceCaptains();
    void OnHallLost(Unit& unit);
    void OnMineExhausted(Unit& mine);
    void DropUnusedTowns();
    void SetUnitListeners(Unit& unit, bool add, bool gone, bool leavePlay, bool ownerChange);
    // The first node of its unit list, and the unit of a node; walks stop at a null node.
    Agent* FirstUnitNode() const;

    // --- towns (ai_town_choice.cpp) ---
    AITownSite* FindTownSiteFor(Unit& unit, bool withFallback);
    // The town at the hall (or the point without one), made when missing, entered into the slots.
    void SiteForUnit(Unit* hall, Real x, Real y);
    void TownFromUnit(Unit& unit);
    // The site to expand to, or -1; the choice is kept while currentTownTimer runs and its mine
    // holds more than 600 gold.
    std::int32_t CurrentTownIndex();
    // The first unit within 1500 of the site's first mine (-1: the current choice's) that is not
    // of the player's side and is not left out of searches (agent flag 0x8); the mine itself is
    // none. Null when none stands there.
    Unit* CurrentTownBlocker(std::int32_t siteIndex);
    AITownSite* TownInSlot(std::int32_t slot) const;

    // --- guard posts (ai_guard_posts.cpp) ---
    AIGuardPost* AddGuardPost(TypeCode unitType, Real x, Real y);
    AIGuardPost* AddGuardPostForUnit(Unit& unit);
    void MaybeAddGuardPost(Unit& unit);
    void RefillGuardPosts();
    void ReturnGuards();
    void ReleaseGuardUnit(Unit& unit);
    void PlaceNewUnit(Unit& unit);
    // Every idle worker of the list that is not hidden asks for its job (a new worker came).
    void WakeIdleWorkers();
    // A unit that leaves its group: it joins the attack captain with flag 0x100, else no group.
    void RegroupUnit(Unit& unit);

    // --- the captains' groups (ai_captain_assignment.cpp) ---
    // Keeps and recruits count units of the type (or its second form) in the captain's group;
    // whether the count was reached.
    bool AssignToCaptain(AICaptain& captain, std::int32_t count, TypeCode type);

    // --- harvesting (ai_harvest.cpp) ---
    // The marks of this cycle become those of the last one; answers 0.
    std::int32_t BeginHarvestCycle();
    // Marks count workers of the town slot for gold (or lumber) and sends them to work: those
    // that still do that work first, then free ones.
    void AssignHarvesters(std::int32_t townSlot, std::int32_t count, bool gold);
    void KeepHarvesters(std::int32_t townSlot, std::int32_t& count, bool gold);
    void RecruitHarvesters(std::int32_t townSlot, std::int32_t& count, bool gold);

    // --- job dispatch and the tree slots (ai_job_dispatch.cpp, ai_tree_slots.cpp) ---
    // A unit asks for its next job (the job order): harvesters go to their town's mine or a tree,
    // other units back to their captain or guard post.
    void DispatchJob(Unit& unit);
    // Whether the unit was sent to harvest the mine; with checkOccupancy a full mine is passed.
    bool SendToMine(Unit& unit, Unit* mine, bool checkOccupancy);
    // Refills the emptied slots with the nearest reachable trees round the lumber drop-offs and
    // sorts them nearest first; nothing at all while all eight hold live trees.
    void RefreshTreeSlots();
    void ConsiderTree(Widget& tree, Unit& dropOff);
    // The live tree of the slot after the last one handed out (wrapping), or null.
    Widget* NextTree();
    Widget* GetTreeSlot(std::int32_t slot) const;

    // --- production (ai_production.cpp) ---
    // Orders one unit of the type: a structure by a worker at a site found round the town's
    // gather point, or trained at a free producer; whether an order was given.
    bool PlaceBuilding(TypeCode code, Unit* builder, std::int32_t townSlot);
    // The structure request that no worker could take: a structure that upgrades into the type.
    bool UpgradeInto(TypeCode code);
    // The first free building that may research the upgrade now starts it.
    bool Research(TypeCode code);
    // The first free unit with the unsummoning ability casts it on the target.
    void UseUnsummon(Unit& target);

    // --- merging pairs (ai_couplings.cpp) ---
    // The units of the type on their way to a partner that asked them to merge.
    std::int32_t CountCoupling(TypeCode type) const;
    // The first free unit of the type whose merge wants the partner type, and the order it
    // merges by; null when none.
    Unit* FindCoupleCandidate(TypeCode type, TypeCode partnerType, std::uint32_t& orderId) const;
    // Orders up to count pairs of the two types onto each other; false when it ran out of pairs.
    bool CoupleUnits(std::int32_t count, TypeCode typeA, TypeCode typeB);
    // Whether a worker is still on its way to put a structure up.
    bool IsBuildInProgress();
    Unit* PickWorkerForTown();
    std::int32_t CountBuilding(TypeCode code) const;
    bool IsProducerFree(const Unit& unit) const;
    // The free point for the structure nearest the start (x, y) for the builder; false for none.
    bool FindBuildSite(Real x, Real y, TypeCode structureType, Unit* builder, Real& siteX, Real& siteY);

    // --- the script's questions and settings (ai_player_queries.cpp) ---
    // Lets go of up to count units of the type that are idle or at work (state and captain
    // given up); each goes to attack a random target.
    void ReleaseUnitsOfType(std::int32_t count, TypeCode type, std::int32_t state);
    // Its units of the type whose town is the slot's (with skipUnfinished, finished ones only).
    std::int32_t CountTownUnits(TypeCode type, std::int32_t townSlot, bool skipUnfinished) const;
    bool TownHasMine(std::int32_t townSlot) const;
    bool TownHasHall(std::int32_t townSlot) const;
    // Its units of the type in neither a group nor a guard post.
    std::int32_t CountFreeUnitsOfType(TypeCode type) const;
    // Sets or clears the flag; the flags 0x200 and 0x4000 are mirrored on every unit record.
    void SetMirroredFlag(std::uint32_t flag, bool on);
    // The attack captain's (else the defense captain's) first or second target lives.
    bool CaptainHasTarget(bool attack) const;
    // The script's target, on this computer player and its allies'.
    void ShareTarget(Unit* unit);

    // --- the periodic update (ai_periodic_update.cpp) ---
    // Every two time units: the delayed orders age, structures that lost their builder get a
    // free worker, one worker repairs, the defence forgets a target its captain let go, and idle
    // lumber carriers go home.
    void PeriodicUpdate();
    void ResumeUnfinishedBuildings();
    // The repair worker goes to the unit of the lowest life among those missing more than 10.
    void RepairStep();
    // The repair worker kept or newly taken; null when none can.
    Unit* TakeRepairWorker();
    // A damaged unit (more than 10 life missing) asks for the repair worker: whether it was sent.
    bool SendToRepair(Unit& damaged);
    // Of the units missing more than 10 life that the repair accepts (a mobile one within 1,500
    // of the worker), the one of the lowest life; the first of a tie.
    Unit* ChooseRepairTarget(const Unit& worker, const std::function<bool(Unit&)>& accepted);

    // --- delayed ability orders (ai_pending_orders.cpp) ---
    // The caster's request (its earlier one replaced); nothing while another caster has the
    // target. Issued at the next tick of pendingOrderTimer.
    void AddPendingOrder(Unit& caster, std::int32_t orderId, Unit& target);
    void IssuePendingOrders();
    // A request not renewed for three updates goes.
    void AgePendingOrders();
    // The unit's requests, as caster or target, issue nothing and go at the next ageing.
    void CancelPendingOrdersOf(const Unit& unit);

    // --- what units and abilities ask (ai_unit_services.cpp) ---
    // Order 0xD000E: an attack-move at a random enemy (player state's when the record names one),
    // structures first, drawn from stream 13 among the first 100 found; a stop without one.
    void AttackRandomTarget(Unit& unit);
    // The skill the script's chooser gives for the hero; 0 without the chooser or the main thread.
    std::int32_t ChooseHeroSkill(Unit& hero);

    // --- judging the enemy (ai_threats.cpp) ---
    // Weighs every player's strength (the slow update) and, when clearly stronger, picks the
    // hall of a weak enemy for new units to attack.
    void CountStrength();
    // Lists every unit not of a player it counts as a friend and looks at one of them each tenth
    // of a second: the nearest enemy hall or mine and the nearest other enemy unit by way from the
    // player's halls.
    void StartEnemyScan();
    void EnemyScanStep();
    // Of the enemies with structures near more than one gold mine, the structure by the richest
    // mine of the one nearest the attack group by way (its hall there, when it has one); none
    // without an attack group.
    Unit* FindEnemyExpansion();
    // With heroes stepping back: the first hall with no enemy within 1000, where the unit's group
    // regroups (ai_safe_hall.cpp); null without one.
    Unit* FindSafeHall(Unit& unit);
    // Kind 0 the script's target, 1 the ally's, 2 the defence's.
    void SetTarget(std::int32_t kind, Unit* unit);
    bool IsBetterTarget(Unit* current, Unit& candidate);
    // An enemy acts against the player: the defence takes it on (once per periodic update).
    void OnEnemySighted(Unit& enemy, std::int32_t threatGiven, Unit* victim);
    // The enemies' strength round a sighted enemy (or the threat given); 0 for a blow at a unit
    // that is no structure.
    std::int32_t ThreatOf(Unit& enemy, std::int32_t threatGiven, Unit* victim) const;
    // The captain, when it has members, heads for the target's place.
    bool SendCaptainAt(AICaptain& captain, const Unit& target);
    // Another player asks for help against the enemy: the defence goes at it. 0: no defence to
    // send (or a weak enemy's hall is attacked), 3: it is busy or too small, 1: it stays where it
    // fights or cannot fight the enemy, 2: it was sent.
    std::int32_t HelpAgainst(Unit& enemy, bool bigThreat, bool fromAlly);

    void DeliverEvent(platform::objects::Event& event) override;
    // A loaded computer player takes its place for its player again.
    void LoadFields(platform::objects::MemoryStream& stream) override;
    // The clean-up before removal: the lists drained, the script released, the timers stopped.
    void ReleaseState();
    void OnBeforeRemoval() override { ReleaseState(); }

    std::int32_t playerIndex = 0;
    AgentHandleField unitListHead;
    AgentHandleField callbackUnit;
    std::uint32_t heroSkillChooser = 0;
    CountedArray<AgentHandleField, kTreeSlots> treeSlot;
    CountedArray<RealMember, kTreeSlots> treeDistance;
    std::int32_t nextTreeSlot = 7;
    RealMember pointX;
    RealMember pointY;
    AgentHandleField defenseTarget;
    AgentHandleField allyTarget;
    AgentHandleField repairWorker;
    std::int32_t currentTownCache = -1;
    CountedArray<std::int32_t, kTownSlots> townIndex;
    AgentHandleField guardPostListHead;
    std::int32_t guardRefillLimit = 3;
    std::int32_t pauseCount = 0;
    std::int32_t commandCount = 0;
    CountedArray<std::int32_t, kCommandSlots> commands;
    CountedArray<std::int32_t, kCommandSlots> commandData;
    CountedArray<AgentHandleField, kThreadSlots> threads;
    std::int32_t runningSlot = 0;
    AgentHandleField scriptTarget;
    AgentHandleField attackCaptain;
    AgentHandleField defenseCaptain;
    AgentHandleField weakEnemyHall;
    std::uint32_t aiFlags = 0;
    std::int32_t enemyScanRunning = 0;
    AgentHandleField nearestEnemyBase;
    AgentHandleField nearestEnemyUnit;
    std::int32_t nearestEnemyBaseDistance = 999999;
    std::int32_t nearestEnemyUnitDistance = 999999;

    AIPlayerScript script;
    // Delayed ability orders, and enemies still to scan {unit} (filled by the enemy-scan work).
    AIPendingOrderList pendingOrders;
    AISavedReferenceList<1> enemyCandidates;

    TimerMember updateTimer;
    TimerMember pendingOrderTimer;
    TimerMember enemyScanTimer;
    TimerMember slowTimer;
    TimerMember buildRetryTimer;
    TimerMember currentTownTimer;
};

// Creates and initialises the computer player of the player; null when creation fails. The
// player's computer player is then this one (ComputerPlayerOf).
AIPlayer* CreateAIPlayer(std::int32_t playerIndex);
// The player's live computer player, or null.
AIPlayer* ComputerPlayerOf(std::int32_t playerIndex);
bool AnyComputerPlayer();
// Forgets every player's computer player (a new game, a load, the end of a game).
void ClearComputerPlayerRoster();

// Entry points by player index; each does nothing without the player's computer player.
void StartAIScriptForPlayer(std::int32_t playerIndex, const char* scriptName);
void SetAIPaused(std::int32_t playerIndex, bool pause);
std::int32_t AIPlayerPushCommand(std::int32_t playerIndex, std::int32_t command, std::int32_t data);
// The player's computer player forgets the unit's delayed orders.
void CancelPlayerPendingOrdersOf(const Unit& unit, std::int32_t playerIndex);
// Whether harvesting may keep the units in the player's groups (its flag 0x40).
bool PlayerAIKeepsGroupUnits(std::int32_t playerIndex);
void NotifyEnemySightedForPlayer(std::int32_t playerIndex, std::int32_t threatGiven, Unit& enemy,
                                 Unit* victim);

}  // namespace tessera
