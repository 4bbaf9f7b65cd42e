/*
 * Feeds combat notices from the game server into the session and checks what they change in the
 * game. A test fills a record, often with Around or Attack, and pushes it as a message; the
 * handler's work is then read from the players' status flags, the journal, the HUD messages, the
 * windows and the requests sent. Notices seen around concern other players, while attack results
 * have the own player on one side. Whether the own player wears a machine, set with WearMachine,
 * changes several outcomes, so it must be settled before the push.
 */
#include "client/session/CombatHandlers.h"

#include <gtest/gtest.h>

#include "client/core/GameWindowIds.h"
#include "client/itemwindows/FirstAidWindows.h"
#include "client/session/tests/HandlerFixture.h"

namespace {

constexpr std::uint32_t kOther = 40;
constexpr std::uint32_t kThird = 41;
constexpr std::uint32_t kGun = 280001;

class CombatHandlersTest : public sessiontest::HandlerTest {
  protected:
    // The special attacks of guns[1] are the ids the motion test sends: 7 in the first slot and 9
    // in the second.
    CombatHandlersTest() {
        std::vector<WeaponTemplate> guns(2);
        guns[1].specialAttacks = {7, 9};
        LoadKindRows(session->Registry(), guns, 28);
    }

    // Here the weapon is a plain id, while Attack below puts it in the nested Weapon record.
    // Fields not set keep their defaults, so a test that needs a special attack sets it
    // afterwards.
    static KQ_AttackResultForAround Around(std::uint32_t source, std::uint32_t target, std::uint8_t result,
                                           std::uint8_t blocker) {
        KQ_AttackResultForAround attack;
        attack.SourcePlayerID = source;
        attack.TargetPlayerID = target;
        attack.weapon = kGun;
        attack.result = result;
        attack.blockerfuselagestate = blocker;
        return attack;
    }
    static KQ_AttackResult Attack(std::uint32_t source, std::uint32_t target, std::uint8_t result,
                                  std::uint8_t blocker) {
        KQ_AttackResult attack;
        attack.SourcePlayerID = source;
        attack.TargetPlayerID = target;
        attack.Weapon._templateID = kGun;
        attack.result = result;
        attack.blockerfuselagestate = blocker;
        return attack;
    }
};

TEST_F(CombatHandlersTest, ResultAndBlockerStatesGiveTheTargetsStatus) {
    // One row per pair of inputs. With blocker 0 the result alone decides, and an unlisted result
    // such as 9 counts as an evade. With result 0 or 1, blocker 1 gives kDeathDown and 2 gives
    // kDeath. An evade stays an evade with blocker 2, and blocker 3 gives kEquipBroken with result
    // 3 but no flag with result 0.
    struct Case {
        std::uint8_t result;
        std::uint8_t blocker;
        std::uint32_t status;
    };
    const Case cases[] = {
        {0, 0, PlayerObject::kDamage},
        {1, 0, PlayerObject::kDamageCritical},
        {2, 0, PlayerObject::kEvade},
        {2, 2, PlayerObject::kEvade},
        {9, 0, PlayerObject::kEvade},
        {3, 0, PlayerObject::kShield},
        {4, 0, PlayerObject::kShield},
        {3, 3, PlayerObject::kEquipBroken},
        {4, 1, 0},
        {0, 1, PlayerObject::kDeathDown},
        {1, 2, PlayerObject::kDeath},
        {0, 3, 0},
    };
    PlayerObject& attacker = AddPlayer(kOther, u"Ren");
    PlayerObject& target = AddPlayer(kThird, u"Mio");
    for (const Case& c : cases) {
        // Both players serve all rows, so their flags are cleared first; otherwise a row that
        // expects 0 could see the flag of the row before.
        attacker.status = 0;
        target.status = 0;
        // Any value but 0 would do: it lets the check below tell a cleared form from one left
        // alone. Row {1, 2} ends in kDeath and clears it, row {0, 0} is mere damage and keeps it.
        target.requestedForm = 410001;
        PushFrame(msg::NotifyAttackAroundResult::id, Around(kOther, kThird, c.result, c.blocker));
        EXPECT_EQ(target.status, c.status) << int{c.result} << "/" << int{c.blocker};
        EXPECT_EQ(attacker.status, PlayerObject::kAttack);
        EXPECT_EQ(target.attackerId, static_cast<std::int32_t>(kOther));
        const bool down = c.status == PlayerObject::kDeath || c.status == PlayerObject::kDeathDown;
        EXPECT_EQ(target.requestedForm, down ? 0 : 410001) << "another player's machine goes when it is down";
    }
}

TEST_F(CombatHandlersTest, TheAttackMotionFollowsTheSpecialAttacksSlot) {
    PlayerObject& attacker = AddPlayer(kOther, u"Ren");
    AddPlayer(kThird, u"Mio");
    // The motion is the slot's index plus 2: 7 is in slot 0 and gives 2, 9 is in slot 1 and gives
    // 3. An id the weapon does not list, such as 8 or 0xFFFF, falls back to 1.
    for (const auto& [special, motion] : {std::pair{std::uint16_t{7}, 2}, {9, 3}, {8, 1}, {0xFFFF, 1}}) {
        KQ_AttackResultForAround attack = Around(kOther, kThird, 2, 0);
        attack.SpecialAttackID = special;
        PushFrame(msg::NotifyAttackAroundResult::id, attack);
        EXPECT_EQ(attacker.attackMotion, motion) << special;
        EXPECT_EQ(attacker.attackTarget, kThird);
    }
    // What the own player did or suffered comes as its own result, not as one seen around: the session
    // takes that message and refuses it, and the message after it is still handled.
    attacker.attackMotion = 0;
    Push(msg::NotifyAttackAroundResult::id, sessiontest::Body(Around(kOther, kOwnId, 0, 0)));
    // Special attack 9 gives motion 3. As attackMotion was set to 0 above, the 3 can only come
    // from this second message, which shows that the refused one did not block the queue.
    KQ_AttackResultForAround next = Around(kOther, kThird, 2, 0);
    next.SpecialAttackID = 9;
    PushFrame(msg::NotifyAttackAroundResult::id, next);
    EXPECT_EQ(own.status, 0u);
    EXPECT_EQ(attacker.attackMotion, 3);
    EXPECT_EQ(session->GetQueuedMessageCount(kqc_Freedom::kGameServer), 0);
}

TEST_F(CombatHandlersTest, TheOwnAttackWarnsOfAlliesAndCountsForTheTracker) {
    AddJournal();
    AddPlayer(kOther, u"Ren");
    // Some request must be pending, or the check for kNoCombatRequest would hold without the
    // handler doing anything.
    session->SetPendingCombatRequest(0x0f);
    PushFrame(msg::NotifyAttackResult::id, Attack(kOwnId, kOther, 1, 0));
    EXPECT_EQ(session->PendingCombatRequest(), ClientSession::kNoCombatRequest);
    // The order counts too: the warning about the ally comes before the line for result 1, the
    // critical hit.
    EXPECT_EQ(JournalLines(0x100),
              (std::vector<std::u16string>{u"味方を攻撃しようとしています！", u"Critical Hit!"}))
        << "the target is not of another nationality";
    EXPECT_TRUE(HudAnimMessage::GetInstance().IsShowing(hud_message::kAllyAttack));
    EXPECT_EQ(session->vehicleOperationTracker.progress, 1);
}

TEST_F(CombatHandlersTest, BeingHitNamesTheAttackerAndMarksIt) {
    AddJournal();
    PlayerObject& attacker = AddPlayer(kOther, u"Ren");
    // The machine has 150 points left, which at 25 percent damage means 150 of 200. That is not
    // yet enough for the body damage message.
    WearMachine(150);
    PushFrame(msg::NotifyAttackResult::id, Attack(kOther, kOwnId, 0, 0));
    // No player 99 was added, so the name falls back to <Unknown>. The evaded attack is announced
    // like the one that hit.
    PushFrame(msg::NotifyAttackResult::id, Attack(99, kOwnId, 2, 0));
    EXPECT_EQ(JournalLines(0x100), (std::vector<std::u16string>{u"[Ren] から攻撃されました！",
                                                                u"[<Unknown>] から攻撃されました！"}));
    EXPECT_TRUE(sessiontest::DirectionArmed(attacker));
    // The second notice adds its flag to the first one's: a handler that assigned the status would
    // leave kEvade alone.
    EXPECT_EQ(own.status, PlayerObject::kDamage | PlayerObject::kEvade);
    EXPECT_FALSE(HudAnimMessage::GetInstance().IsShowing(hud_message::kBodyDamage)) << "25 percent damaged";
}

TEST_F(CombatHandlersTest, TheDestroyedMachineClosesItsWorkBeforeTheCriticalLine) {
    AddJournal();
    AddPlayer(kOther, u"Ren");
    // With 0 points left the machine counts as destroyed, which sets off the closing of windows
    // checked below.
    WearMachine(0);
    auto& autopilot = AddWindow(window_id::kAutopilot);
    autopilot.Show();
    AddWindow(window_id::kMining).Show();
    auto& firstAid = AddWindow<FirstAidWindow>();
    firstAid.Setup(2000, 4000, 5000);
    firstAid.Show();
    // Gives the session a reservation to drop, which is what the CancelAnotherGSRsv request below
    // does.
    session->reservedServerPort = 5000;
    PushFrame(msg::NotifyAttackResult::id, Attack(kOther, kOwnId, 1, 0));
    EXPECT_FALSE(autopilot.IsShown());
    // The window notes how long the journal was when it was hidden. A count of 1 proves the order:
    // attacker's line, then the closing, then the critical line.
    EXPECT_EQ(autopilot.journalLinesWhenHidden, 1u) << "only the attacker's line came before";
    EXPECT_EQ(JournalLines(0x100).back(), u"Amazing Damage!");
    EXPECT_FALSE(IsWindowShown(window_id::kMining));
    EXPECT_FALSE(firstAid.IsShown()) << "the first aid stops with nothing to repair";
    EXPECT_EQ(firstAid.GetItemId(), 0u);
    EXPECT_EQ(ShownBoxText(), u"採掘機が破壊されたため作業は中断されました");
    EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"CancelAnotherGSRsv"});
    // The status follows the result and blocker state in the message, not the machine's points:
    // blocker 0 gives a critical hit and no death flag, even at 0 points.
    EXPECT_EQ(own.status, PlayerObject::kDamageCritical);
    EXPECT_TRUE(HudAnimMessage::GetInstance().IsShowing(hud_message::kBodyDamage));
}

TEST_F(CombatHandlersTest, AShieldHitOnTheOwnPlayerStillReadsAmazingDamage) {
    AddJournal();
    WearMachine(150);
    PushFrame(msg::NotifyAttackResult::id, Attack(kOther, kOwnId, 4, 0));
    EXPECT_EQ(own.status, PlayerObject::kShield);
    // Result 4 sets the shield flag but ends with the same line as the critical result 1. Only the
    // last line is compared, since the attacker's line stands before it.
    EXPECT_EQ(JournalLines(0x100).back(), u"Amazing Damage!");
}

// A reply with any code ends the pending attack request: otherwise every later attack would wait for it.
TEST_F(CombatHandlersTest, EveryReplyToAnAttackOnAnItemEndsThePendingRequest) {
    for (const std::uint16_t code : {2, 3, 0}) {
        // Set anew on each pass, because the reply of the pass before has cleared it. The mask
        // drops bit 15 of the id, so that 0x8012, say, would be stored as 0x0012.
        session->SetPendingCombatRequest(msg::NotifyAttackItem::id & 0x7FFF);
        KQ_AttackItemResult reply;
        reply.Code = code;
        PushFrame(msg::NotifyAttackItem::id, reply);
        EXPECT_EQ(session->PendingCombatRequest(), ClientSession::kNoCombatRequest) << code;
        // The reply must also leave the queue whatever its code is.
        EXPECT_EQ(session->GetQueuedMessageCount(kqc_Freedom::kGameServer), 0) << code;
    }
}

TEST_F(CombatHandlersTest, ALockOnWarnsOnlyAMachine) {
    PlayerObject& locking = AddPlayer(kOther, u"Ren");
    KQ_IDMsg lockOn;
    lockOn.id_type = 1;
    lockOn.id64 = kOther;
    PushFrame(msg::NotifyLockOnPlayerPacket::id, lockOn);
    EXPECT_FALSE(HudAnimMessage::GetInstance().IsShowing(hud_message::kLockOn)) << "on foot";
    EXPECT_FALSE(sessiontest::DirectionArmed(locking));
    // The same notice is pushed again after this, so the machine is the one thing that differs
    // between the two outcomes.
    WearMachine(150);
    PushFrame(msg::NotifyLockOnPlayerPacket::id, lockOn);
    EXPECT_TRUE(HudAnimMessage::GetInstance().IsShowing(hud_message::kLockOn));
    EXPECT_TRUE(sessiontest::DirectionArmed(locking));
}

TEST_F(CombatHandlersTest, AChainExplosionDamagesTheOwnPlayerAndTakesControlAway) {
    AddJournal();
    KQ_ChainExplosionResult explosion;
    explosion._code = 5;
    PushFrame(msg::NotifyChainExplosion::id, explosion);
    EXPECT_EQ(own.status, 0u) << "a code other than 2 shows nothing";
    EXPECT_TRUE(GetMessageLog().Entries().empty());

    // The handler hangs its TCB on the task in SlotPlayer, so that slot must be filled before the
    // explosion with code 2 arrives. The task starts without TCBs, which makes the count of 1
    // below the handler's doing.
    tagQN_TASK* control = tasks.CreateTask(u"Player", 1, 0, 0, 0, nullptr, nullptr);
    GetGameState()->tasks[GameState::SlotPlayer] = control;
    explosion._code = 2;
    PushFrame(msg::NotifyChainExplosion::id, explosion);
    EXPECT_EQ(own.status, PlayerObject::kDamage);
    // This line goes to journal channel 1, not to 0x100 like the lines for attacks.
    EXPECT_EQ(JournalLines(1), std::vector<std::u16string>{u"味方機の爆発に巻き込まれました！"});
    EXPECT_TRUE(HudAnimMessage::GetInstance().IsShowing(hud_message::kChainExplosion));
    ASSERT_EQ(control->Tcbs().size(), 1u);
    EXPECT_EQ(control->Tcbs().front()->name, u"PlayerCtrlCancel4ChainTcb");
}

}  // namespace
