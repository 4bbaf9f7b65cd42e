#include "client/hud/HudManager.h"

#include "client/hud/HudMessages.h"
#include "client/hud/TargetSelection.h"

HudManager& HudManager::GetInstance() {
    static HudManager manager;
    return manager;
}

void HudManager::PlayAnimMessage(std::uint32_t sequence, std::uint32_t message, std::int32_t flag) {
    GetHudAnimMessages().Play(sequence, message, flag);
}
void HudManager::StopAnimMessage(std::uint32_t message) { GetHudAnimMessages().Stop(message); }
void HudManager::StopAllAnimMessages() { GetHudAnimMessages().StopAll(); }
void HudManager::UpdateBodyDamageWarning() { ::UpdateBodyDamageWarning(); }
void HudManager::UpdateWeaponUsableWarning() { ::UpdateWeaponUsableWarning(); }
void HudManager::UpdateOverloadWarning(bool over) { ::UpdateOverloadWarning(over); }
void HudManager::ShowAllyAttackWarning() { ::ShowAllyAttackWarning(); }
void HudManager::ShowLockOnWarning() { ::ShowLockOnWarning(); }
void HudManager::PlayAnimMessage4613() { ::PlayAnimMessage4613(); }
void HudManager::SetHostileMarker(std::int32_t playerId, bool on) { ::SetHostileMarker(playerId, on); }

void HudManager::ClearTargetSelection() { TargetSelection::GetInstance().Clear(); }
