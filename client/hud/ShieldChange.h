#pragma once
// Putting the worn machine's shield on or off: the change is sent as the machine's equipment list and
// waits twice the shield's change time, during which no second change starts.
#include <cstdint>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"

class VehicleEquipmentTemplate;

// Takes a mounted shield off, else mounts the least damaged carried shield that fits a slot (the earlier
// one on ties; none: text 533). 1 when the change was handed on, else 0; a shield slot or mounted
// position beyond the eight listed slots sends nothing and answers 0.
std::int32_t ChangeShieldEquip();
// The carried shields (cargo, in list order) that some slot of the record accepts.
bool CollectEquippableShields(const VehicleEquipmentTemplate& equipment, std::vector<KQ_ItemIDPack>& out);
// Least damaged first, keeping the order of equals.
void SortShieldCandidates(std::vector<KQ_ItemIDPack>& candidates);
// The n-th candidate; id 0 and template -1 beyond the list.
KQ_ItemIDPack GetShieldCandidate(const std::vector<KQ_ItemIDPack>& candidates, std::size_t n);
// Twice the change time of the item's template (0 without one); false unless the vehicle template
// exists and the item is a shield or a weapon.
bool GetShieldChangeWaitTime(std::uint32_t vehicleTemplateId, const KQ_ItemIDPack& item,
                             std::int32_t& waitMs);
// Starts "WaitChangeEquipShieldTcb", which clears the busy flag and enables the machine window's shield
// control again once the wait has run out.
bool StartShieldChangeWait(std::uint32_t vehicleTemplateId, const KQ_ItemIDPack& item);
