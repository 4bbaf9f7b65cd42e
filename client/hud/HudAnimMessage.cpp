/*
 * Plays the HUD's animated messages and decides when the standing warnings appear. Play starts a
 * banner and parks its message in a free slot, with current_ pointing at it; when the banner ends,
 * Draw releases that slot into the column. The free functions below tie game events to banner and
 * message ids. The Update functions test a condition anew on each call and use FindSlot to leave a
 * message that already has a slot running.
 */
#include "client/hud/HudAnimMessage.h"

#include <memory>

#include "client/core/HudPort.h"
#include "client/core/LongLived.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SimpleItemInfo.h"
#include "client/session/ClientSession.h"
#include "client/ui/animation/BrvLibrary.h"
#include "qn/QnGlobal.h"

namespace {

constexpr int32_t kOwnPlayMode = 5;
constexpr int32_t kBodyDamageWarningPercent = 80;
// The banners.
constexpr int32_t kCaution = 0x1002;
constexpr int32_t kWarning = 0x1004;
constexpr int32_t kWarningLocked = 0x1005;
constexpr int32_t kInformation = 0x1007;
// The messages.
constexpr int32_t kLowCartridge = 0x1102;
constexpr int32_t kLowEnergyPack = 0x1103;
constexpr int32_t kEmptyCartridge = 0x1302;
constexpr int32_t kEmptyEnergyPack = 0x1303;
constexpr int32_t kReloading = 0x1401;
constexpr int32_t kReloaded = 0x1402;
constexpr int32_t kReplacing = 0x1403;
constexpr int32_t kReplaced = 0x1404;
constexpr int32_t kMessage = 0x1405;
constexpr int32_t kAutoCruising = 0x1406;
// Shots' worth of ammunition above which no low warning shows.
constexpr int64_t kLowAmmunitionShots = 7;

LongLivedSlot<HudAnimMessage>& Instance() {
    static LongLivedSlot<HudAnimMessage> instance;
    return instance;
}

// Id 0 stands for no animation and gives null without asking the library; a player given null has
// no sequence.
const CBrvAnimationSet* SetOf(int32_t id) {
    return id ? CBrvLibrary::GetInstance().Find(static_cast<uint32_t>(id)) : nullptr;
}

// The FindSlot test makes repeated calls harmless: while the message holds a slot, waiting or
// released, it is not started again.
void Show(int32_t bannerId, int32_t messageId, int32_t keep) {
    HudAnimMessage& messages = HudAnimMessage::GetInstance();
    if (!messages.FindSlot(messageId)) messages.Play(bannerId, messageId, keep);
}

}  // namespace

void HudAnimSlot::Clear() {
    SetSequence(nullptr, 0);
    // Id 0 marks the slot as empty, so FindSlot no longer finds the old message here.
    messageId = 0;
    keep = 0;
    released = 0;
}

void HudAnimSlot::Release() {
    released = 1;
    ResetTimer();
}

HudAnimMessage& HudAnimMessage::GetInstance() {
    // After DestroyInstance the next call builds a new object, which has no patterns or sounds
    // until SetPatternsAndSounds is called again.
    if (!Instance()) Instance() = std::make_unique<HudAnimMessage>();
    return *Instance();
}

void HudAnimMessage::DestroyInstance() { Instance().reset(); }

void HudAnimMessage::SetPatternsAndSounds(CBrvPatternSet* patterns, CBrvSoundList* sounds) {
    banner_.SetSources(patterns, sounds);
    // Each slot is a player of its own, so setting the banner's sources alone would not reach the
    // column.
    for (HudAnimSlot& slot : slots_) slot.SetSources(patterns, sounds);
}

void HudAnimMessage::EndBanner() {
    // There is no current slot when nothing is waiting, or when the last Play found all slots
    // taken.
    if (current_) current_->Release();
    banner_.SetSequence(nullptr, 0);
    current_ = nullptr;
}

HudAnimSlot* HudAnimMessage::Play(int32_t bannerId, int32_t messageId, int32_t keep) {
    // The message waiting until now goes to the column, banner or not: one that waited for no banner
    // would otherwise stay behind, never drawn, once another message became current in the same frame.
    EndBanner();
    banner_.SetSequence(SetOf(bannerId), bannerId);
    // The lowest free slot is taken, so a new message fills the topmost gap in the column and the
    // others keep their rows.
    for (HudAnimSlot& slot : slots_) {
        if (!slot.IsFree()) continue;
        slot.SetSequence(SetOf(messageId), messageId);
        current_ = &slot;
        slot.keep = keep;
        // A slot cleared while its banner was playing is still current_, so EndBanner above may
        // just have marked it released. Without this reset a message reusing it would show beside
        // its own banner.
        slot.released = 0;
        slot.messageId = messageId;
        return &slot;
    }
    // With every slot taken the banner still plays, but no message follows it.
    current_ = nullptr;
    return nullptr;
}

HudAnimSlot* HudAnimMessage::FindSlot(int32_t messageId) {
    // Compares ids alone, so a search for 0 finds a cleared slot.
    for (HudAnimSlot& slot : slots_) {
        if (slot.messageId == messageId) return &slot;
    }
    return nullptr;
}

void HudAnimMessage::StopAll() {
    banner_.SetSequence(nullptr, 0);
    for (HudAnimSlot& slot : slots_) slot.Clear();
    // Forgotten as well, or the next EndBanner would release a slot that was just cleared.
    current_ = nullptr;
}

void HudAnimMessage::Draw() {
    const int32_t width = static_cast<int32_t>(QN::g_pGlobal->screenWidth);
    const int32_t height = static_cast<int32_t>(QN::g_pGlobal->screenHeight);
    // A missing sequence counts as ended, as does a nonzero result from Draw. A message played
    // with banner 0 is therefore released here and drawn by the loop below in the same frame.
    const bool ended = !banner_.GetSequence() ||
                       banner_.Draw({int16_t(width / 2), int16_t(height / 2)}, kOwnPlayMode, nullptr) != 0;
    if (ended) EndBanner();
    for (int32_t i = 0; i < kSlotCount; ++i) {
        HudAnimSlot& slot = slots_[size_t(i)];
        if (!slot.released) continue;
        // The row depends on the slot's index alone: slot 0 lies at 80 and slot 3 at 80 + 28 * 3 =
        // 164.
        const int16_t y = static_cast<int16_t>(kColumnTop + kRowPitch * i);
        // A kept message stays in its slot after a nonzero result, until it is stopped.
        if (slot.Draw({0, y}, kOwnPlayMode, nullptr) != 0 && slot.keep == 0) slot.Clear();
    }
}

void StopHudAnimMessage(int32_t messageId) {
    if (HudAnimSlot* slot = HudAnimMessage::GetInstance().FindSlot(messageId)) slot->Clear();
}

void PlayAnimMessage4609() { HudAnimMessage::GetInstance().Play(kWarning, hud_message::kAllyAttack, 0); }
void PlayAnimMessage4611() { HudAnimMessage::GetInstance().Play(kWarningLocked, hud_message::kLockOn, 0); }
void PlayAnimMessage4613() { HudAnimMessage::GetInstance().Play(kWarning, hud_message::kChainExplosion, 0); }
// The number in the name is the message id in decimal: 0x1401 is 5121. Banner 0 sends the message
// straight to the column, where it stays until 5122 plays or it is stopped.
void ShowAnimMessage5121() { Show(0, kReloading, 1); }
void PlayAnimMessage5122() {
    StopHudAnimMessage(kReloading);
    HudAnimMessage::GetInstance().Play(kInformation, kReloaded, 0);
}
void ShowAnimMessage5123() { Show(0, kReplacing, 1); }
// Plays the closing message only if the replacing message still has a slot; the reload counterpart
// above plays its own regardless.
void PlayAnimMessage5124() {
    if (!HudAnimMessage::GetInstance().FindSlot(kReplacing)) return;
    StopHudAnimMessage(kReplacing);
    HudAnimMessage::GetInstance().Play(kInformation, kReplaced, 0);
}
void ShowAnimMessage5125() { Show(kInformation, kMessage, 0); }
void ShowAnimMessage5126() { Show(kInformation, kAutoCruising, 1); }
void StopAnimMessage5121() { StopHudAnimMessage(kReloading); }
void StopAnimMessage5123() { StopHudAnimMessage(kReplacing); }
void StopAnimMessage5126() { StopHudAnimMessage(kAutoCruising); }

void UpdateBodyDamageWarning() {
    const int32_t percent = GetBodyDamagePercent();
    // A result of -1 takes the warning down, as does 79; 80 puts it up.
    if (percent == -1 || percent < kBodyDamageWarningPercent)
        StopHudAnimMessage(hud_message::kBodyDamage);
    else
        Show(kWarning, hud_message::kBodyDamage, 1);
}

void StopAmmunitionWarnings() {
    for (int32_t id : {kLowCartridge, kLowEnergyPack, kEmptyCartridge, kEmptyEnergyPack})
        StopHudAnimMessage(id);
}

// Shows at most one of the low and empty warnings for the equipped weapon's ammunition type.
// Without a weapon or its template all four are stopped.
void UpdateAmmunitionWarning() {
    ClientSession& session = *GetClientSession();
    SimpleItemInfo weapon;
    const WeaponTemplate* weaponTemplate =
        session.GetEquipWeaponSimpleItemInfo(weapon)
            ? session.Registry().GetWeaponTemplate(static_cast<uint32_t>(weapon._item_template_id))
            : nullptr;
    if (!weaponTemplate) {
        StopAmmunitionWarnings();
        return;
    }
    // The (low, empty) pair of the loaded ammunition's type: 0 cartridges, 1 energy packs.
    int32_t low = 0, empty = 0;
    // A weapon that loads no ammunition keeps both ids at 0. FindSlot then matches any cleared
    // slot, and so no warning is started below while one exists.
    if (weaponTemplate->LoadsAmmunition()) {
        const AmmunitionTemplate* ammunition =
            session.Registry().GetAmmunitionTemplate(weaponTemplate->ammunition);
        const uint32_t type = ammunition ? ammunition->subType : ~0u;
        low = type == 0 ? kLowCartridge : type == 1 ? kLowEnergyPack : -1;
        empty = type == 0 ? kEmptyCartridge : type == 1 ? kEmptyEnergyPack : -1;
    }
    int32_t count = 0;
    const bool counted = session.GetWeaponAmmunitionNumber(weapon._item_id, count);
    if (counted && count != 0) {
        // With 3 rounds per use the limit is 21: 22 rounds stop the warnings, 21 bring up the low
        // one. The product is taken in 64 bits so that it cannot overflow.
        if (int64_t(count) > kLowAmmunitionShots * int64_t(weaponTemplate->ammunitionPerUse)) {
            StopAmmunitionWarnings();
        } else if (!HudAnimMessage::GetInstance().FindSlot(low)) {
            // The empty warning is a kept message, so it must be stopped here or it would stand
            // beside the low one after a partial refill.
            StopHudAnimMessage(empty);
            HudAnimMessage::GetInstance().Play(kCaution, low, 1);
        }
        return;
    }
    // Reached with a count of zero and also when the count could not be read; both are treated as
    // empty.
    if (!HudAnimMessage::GetInstance().FindSlot(empty)) {
        StopHudAnimMessage(low);
        HudAnimMessage::GetInstance().Play(kWarning, empty, 1);
    }
}

void UpdateWeaponBrokenWarning() {
    ClientSession& session = *GetClientSession();
    SimpleItemInfo weapon;
    // Having no weapon equipped also takes the warning down, and the usability test is then
    // skipped.
    if (!session.GetEquipWeaponSimpleItemInfo(weapon) || session.IsUseableWeapon(weapon._item_id))
        StopHudAnimMessage(hud_message::kWeaponUnusable);
    else
        Show(kWarning, hud_message::kWeaponUnusable, 1);
}

void UpdateOverloadWarning() {
    SimpleItemInfo vehicle;
    // Without a worn vehicle the loads are not compared and the warning goes. A load equal to the
    // limit does not count as overload.
    const bool over =
        GetClientSession()->GetWornVehicle(vehicle) && GetCurrentLoad() > GetWornVehicleLoadLimit();
    if (over)
        Show(kCaution, hud_message::kOverload, 1);
    else
        StopHudAnimMessage(hud_message::kOverload);
}
