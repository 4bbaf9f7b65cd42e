/*
 * Turns combat messages from the game server into visible effects. A handler decodes its message
 * and, where the own player is concerned, updates journal, HUD and windows; results of attacks
 * between players then go through ApplyAttack, which sets the attacker's motion and the target's
 * status on the player objects. The returned bool tells whether the message was consumed and not
 * whether the action succeeded, so a refused but decoded reply still answers true. The replies to
 * the own attacks also clear the session's pending combat request, which would hold back further
 * attacks.
 */
#include "client/session/CombatHandlers.h"

#include <string>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/HudPort.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/SupportTexts.h"
#include "client/core/WindowsPort.h"
#include "client/player/GamePlayers.h"
#include "client/player/InputHolds.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/ComWait.h"
#include "client/session/RequestTcbs.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint16_t kSuccess = 2;
constexpr std::int32_t kTextAllyAttack = 314;
constexpr std::int32_t kTextAttackedBy = 315;
constexpr std::int32_t kTextChainExplosion = 445;
constexpr std::uint32_t kNoPlayer = 0xFFFFFFFF;

// Compared directly with the reply's blockerfuselagestate byte, so the numbers must stay as they
// are.
enum BlockerState : std::uint8_t { kPlainHit = 0, kDowned = 1, kDestroyed = 2, kEquipmentBroken = 3 };

ClientSession& Session() { return *GetClientSession(); }

PlayerObject* FindPlayer(std::uint32_t playerId, std::int32_t start) {
    return ::FindPlayer(*GetGameState(), static_cast<std::int32_t>(playerId), start);
}

// Result 2 and anything above 4 count as a miss. The three tests overlap: 4 is a hit, a critical
// one and one on the shield, while 3 is a shield hit that is not critical.
bool IsHit(std::uint8_t result) { return result == 0 || result == 1 || result == 3 || result == 4; }
bool IsCritical(std::uint8_t result) { return result == 1 || result == 4; }
bool InvolvesShield(std::uint8_t result) { return result == 3 || result == 4; }

void ApplyAttack(std::uint32_t attackerId, std::uint32_t targetId, std::uint32_t weaponTemplateId,
                 std::uint16_t specialAttackId, std::uint8_t result, std::uint8_t blockerState) {
    // The two halves look up their players separately, so an attacker that is not found does not
    // keep the target from showing the outcome, and the other way round.
    ApplyAttackStarter(attackerId, targetId, weaponTemplateId, specialAttackId);
    ApplyAttackOutcome(attackerId, targetId, IsHit(result), IsCritical(result), InvolvesShield(result),
                       blockerState);
}

void RefreshWeaponDisplays() {
    for (std::int32_t id : {window_id::kContainer, window_id::kWeapon, window_id::kWeaponList})
        WindowsPort::Get().RefreshWindow(id);
    HudPort::Get().UpdateWeaponBrokenWarning();
    HudPort::Get().UpdateAmmunitionWarning();
}

void OwnAttackMade(const KQ_AttackResult& attack) {
    RefreshWeaponDisplays();
    ClientSession& session = Session();
    // The warning needs a target that is found, is not of another nationality and does not have
    // state bit 0 set.
    if (FindPlayer(attack.TargetPlayerID, 1) && !session.IsOtherNationality(attack.TargetPlayerID) &&
        !session.IsPlayerStateBit0(attack.TargetPlayerID)) {
        WindowsPort::Get().PostJournalMessage(ResourceText(kTextAllyAttack), journal_kind::kCombat);
        HudPort::Get().PlayAnimMessage4609();
    }
    if (IsCritical(attack.result))
        WindowsPort::Get().PostJournalMessage(u"Critical Hit!", journal_kind::kCombat);
    // Counts every attack made, including a miss, since the result is not tested here.
    session.vehicleOperationTracker.AddProgress();
}

// The own machine's body is gone: every window of work that needed it closes.
void OwnMachineDestroyed() {
    ClientSession& session = Session();
    WindowsPort& windows = WindowsPort::Get();
    windows.CloseWindowsOfDestroyedMachine();
    // The shop windows close only when a result is held, and that result is dropped with them.
    if (session.GetResultWaiter()->HasResult()) {
        windows.HideWindow(window_id::kShopBuy);
        windows.HideWindow(window_id::kShopSell);
        session.GetResultWaiter()->ResetResult();
    }
    ItemWindowState& itemWindows = *session.GetItemWindowState();
    // The work windows are hidden only while an item window is active; clearing the state
    // afterwards keeps a second call from going through the list again.
    if (itemWindows.IsActive()) {
        for (std::int32_t id :
             {window_id::kDevelop, window_id::kProductionList, window_id::kProductPreview,
              window_id::kDevelopC, window_id::kProductionListC, window_id::kProductPreviewC,
              window_id::kDevelopD, window_id::kProductionListD, window_id::kProductPreviewD,
              window_id::kProduction216, window_id::kProduction217}) {
            windows.HideWindow(id);
        }
        itemWindows.Clear();
    }
    windows.HideWindow(window_id::kCoordinate);
    // The message about the lost miner appears only if mining was open, so this is asked before
    // the window is hidden.
    if (windows.IsWindowShown(window_id::kMining)) {
        windows.HideWindow(window_id::kMining);
        MessageBoxPort::Get().ShowMsgMinerDestroyed();
    }
    // A port other than 0 means that another game server is reserved; the reservation is cancelled
    // along with the machine.
    if (session.reservedServerPort != 0) CreateCancelAnotherGSRsv();
}

void OwnPlayerAttacked(const KQ_AttackResult& attack) {
    ClientSession& session = Session();
    HudPort::Get().UpdateBodyDamageWarning();
    PlayerObject* attacker = FindPlayer(attack.SourcePlayerID, 1);
    // The attacker may not be among the player objects, or may have no name yet; the journal line
    // then uses the placeholder.
    const std::u16string name = attacker && !attacker->name.empty() ? attacker->name : u"<Unknown>";
    WindowsPort::Get().PostJournalMessage(
        platform::WideFormatString(ResourceText(kTextAttackedBy).c_str(), name.c_str()),
        journal_kind::kCombat);
    if (attacker) HudPort::Get().SetDirectionArmed(*attacker, true);
    // Runs before the hit test, so even an attack that misses resets the item window state and
    // cancels an open trade.
    session.GetItemWindowState()->Reset();
    if (WindowsPort::Get().IsWindowShown(window_id::kTrade) && session.GetSwapItemState()->IsTrading())
        WindowsPort::Get().CancelTrade();
    // Broken equipment changes the weight the machine carries or can bear, so the display and the
    // overweight check are renewed.
    if (attack.blockerfuselagestate == kEquipmentBroken) {
        WindowsPort::Get().UpdateWeightDisplay();
        WindowsPort::Get().CheckOverweight(1);
    }
    // Warning, journal line and trade cancellation above apply to misses too; what follows needs a
    // hit.
    if (!IsHit(attack.result)) return;
    std::int32_t durability = 0;
    // The return value has to be checked first: durability starts at 0, so a failed read would
    // otherwise look like a destroyed machine.
    if (session.GetBodyDurability(durability) && durability <= 0) OwnMachineDestroyed();
    if (IsCritical(attack.result))
        WindowsPort::Get().PostJournalMessage(u"Amazing Damage!", journal_kind::kCombat);
}

}  // namespace

void ApplyAttackStarter(std::uint32_t attackerId, std::uint32_t targetId, std::uint32_t weaponTemplateId,
                        std::uint16_t specialAttackId) {
    PlayerObject* attacker = FindPlayer(attackerId, 0);
    if (!attacker) return;
    // The motion number is the weapon's special-attack slot plus 2, so slot 1 gives motion 3.
    attacker->attackMotion =
        Session().Registry().FindWeaponSpecialAttackSlot(weaponTemplateId, specialAttackId) + 2;
    attacker->attackTarget = targetId;
    // Added last, when motion and target already belong to this attack.
    PlayerObject::AddStatus(attacker, 0, PlayerObject::kAttack);
}

void ApplyAttackOutcome(std::uint32_t attackerId, std::uint32_t targetId, bool hit, bool critical,
                        bool shieldInvolved, std::uint8_t blockerState) {
    PlayerObject* target = FindPlayer(targetId, 0);
    if (!target) return;
    target->attackerId = static_cast<std::int32_t>(attackerId);
    // Stays 0 for combinations that have no effect of their own, and then no status is added. A
    // hit without shield in state kEquipmentBroken is one: it passes every branch below unmatched.
    std::uint32_t status = 0;
    if (!hit) {
        status = PlayerObject::kEvade;
    } else if (shieldInvolved) {
        // Once the shield is involved only these two states count, and whether the hit was
        // critical makes no difference.
        if (blockerState == kEquipmentBroken) status = PlayerObject::kEquipBroken;
        if (blockerState == kPlainHit) status = PlayerObject::kShield;
    } else if (blockerState == kDestroyed || blockerState == kDowned) {
        // The own player gets -1 where other players get 0, and it is set before the status that
        // reports the machine down.
        target->requestedForm = target == GetGameState()->GetOwnPlayer() ? -1 : 0;
        status = blockerState == kDestroyed ? PlayerObject::kDeath : PlayerObject::kDeathDown;
    } else if (blockerState == kPlainHit) {
        status = critical ? PlayerObject::kDamageCritical : PlayerObject::kDamage;
    }
    if (status != 0) PlayerObject::AddStatus(target, 0, status);
}

bool OnGameInfoAttackResult() {
    ClientSession& session = Session();
    KQ_AttackResult attack;
    if (!session.NotifyAttackResult(attack)) return false;
    session.ClearPendingCombatRequest();
    // The source is tested first, so an attack counts as the own one even if the target is the own
    // player too. An attack between two others skips both branches and only refreshes the windows
    // and the player objects.
    if (attack.SourcePlayerID == session.PlayerId()) {
        OwnAttackMade(attack);
    } else if (attack.TargetPlayerID == session.PlayerId()) {
        OwnPlayerAttacked(attack);
    }
    WindowsPort::Get().RefreshWindow(window_id::kMachine);
    WindowsPort::Get().RefreshWindow(window_id::kCharacter);
    ApplyAttack(attack.SourcePlayerID, attack.TargetPlayerID, attack.Weapon._templateID,
                attack.SpectialAttackID, attack.result, attack.blockerfuselagestate);
    return true;
}

bool OnGameInfoAttackAroundResult() {
    KQ_AttackResultForAround attack;
    // Only the player objects change here: no journal line, no window refresh and no pending
    // request to clear.
    if (!Session().NotifyAttackAroundResult(attack)) return false;
    ApplyAttack(attack.SourcePlayerID, attack.TargetPlayerID, attack.weapon, attack.SpecialAttackID,
                attack.result, attack.blockerfuselagestate);
    return true;
}

bool OnGameInfoAttackItem() {
    ClientSession& session = Session();
    KQ_AttackItemResult attack;
    // The receiver refuses a reply with any code but success after taking it; that reply still ends the
    // pending request, or every later attack would wait for it.
    bool succeeded = false;
    // False means the body did not decode and the message is still at the front, for the caller to
    // drop.
    if (!com::TookGameMessage([&] { return session.NotifyAttackItem(attack); }, succeeded)) return false;
    session.ClearPendingCombatRequest();
    if (succeeded) {
        WindowsPort::Get().RefreshWindow(window_id::kMachine);
        RefreshWeaponDisplays();
        session.vehicleOperationTracker.AddProgress();
    }
    return true;
}

bool OnGameInfoLockOnPlayerPacket() {
    std::uint32_t lockingPlayer = kNoPlayer;
    bool lockedOn = false;
    if (!com::TookGameMessage([&] { return Session().ReceiveLockOnPlayer(lockingPlayer); }, lockedOn))
        return false;
    // The message is already consumed, so the answer is true even when no warning follows because
    // it was refused or there is no body item.
    if (!lockedOn || !HasBodyItem()) return true;
    HudPort::Get().PlayAnimMessage4611();
    // The warning above plays in any case; only the direction mark needs the locking player's
    // object.
    if (PlayerObject* locking = FindPlayer(lockingPlayer, 0))
        HudPort::Get().SetDirectionArmed(*locking, true);
    return true;
}

bool OnGameInfoChainExplosion() {
    ClientSession& session = Session();
    KQ_ChainExplosionResult explosion;
    if (!session.NotifyChainExplosion(explosion)) return false;
    // A refused explosion was still taken from the queue, so it answers true without any effect.
    if (explosion._code != kSuccess) return true;
    WindowsPort::Get().RefreshWindow(window_id::kMachine);
    HudPort::Get().PlayAnimMessage4613();
    HudPort::Get().UpdateBodyDamageWarning();
    WindowsPort::Get().PostJournalInfo(ResourceText(kTextChainExplosion));
    // An explosion has no attacker, so no attack motion starts and the target's attackerId becomes
    // -1. Hit, not critical, no shield and kPlainHit together give the status kDamage.
    ApplyAttackOutcome(kNoPlayer, session.PlayerId(), true, false, false, kPlainHit);
    CreatePlayerCtrlCancel4ChainTcb();
    return true;
}
