#pragma once
// Small questions about items, money, machines and players that handlers, request routines, windows and
// the world view ask of the own player's data (OwnPlayerData) and its template registry. None keeps state; a
// failed look-up answers the neutral value given with each. Main thread only.
#include <cstdint>
#include <string>

#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/ItemIdentityRecords.h"

class VehicleEquipmentTemplate;

// The most of any money amount: carried and bank money, and a money item's stack.
inline constexpr std::int64_t kMoneyLimit = 999'999'999;

// 1 and the vehicle template's name (and " " and its second name when that differs); 0 for -1, 0 and
// templates that are not there.
std::int32_t GetItemTemplateNameText(std::uint32_t templateId, std::u16string& text);
// The worn machine body's damage in percent (at most 99 while any durability is left); -1 when it cannot
// be read or the maximum is 0.
std::int32_t GetBodyDamagePercent();
// The template of the held item, -1 when absent.
std::int32_t GetItemTemplateIdOfItem(const KQ_ItemIDPack& item);
// The model a machine of the template is shown with while it stands in the world; -1 for templates that
// are not machines and for absent vehicle templates.
std::int32_t GetVehicleWorldModelId(std::uint32_t templateId);
// Hours of ownership left of the world item; -1 when it is not stored, has no modification time or its
// template has no ownership limit.
std::int32_t GetSpaceItemOwnerHoursLeft(std::uint64_t worldItemId);
// The game hours left before an item of the template last changed at modifyTime may be taken by others;
// -1 for a template without such a limit.
std::int32_t GetOwnerHoursLeft(std::uint32_t templateId, std::uint32_t modifyTime);
// 1 when the world item has no owner or its owner's time limit has passed.
std::int32_t CheckRequirementAgainstPlayer(const KQ_SpaceCoordItem& item);
// True when the own player's worn machine can be read from its item store: it pilots a machine.
bool IsInVehicle();
// 1 when the own player wears a machine.
std::int32_t HasBodyItem();
std::int32_t HasNoBodyItem();
// True while the own player wears no machine (its body item cannot be found).
bool IsItemTestClear();
// 1 when the template exists and is counted in stacks.
std::int32_t IsCountableItemTemplate(std::uint32_t templateId);
// Room left for money: section 3 carried, section 10 bank; 0 otherwise.
std::int64_t GetMoneyRoom(std::uint32_t templateId, std::int32_t section);
std::int32_t GetCarriedMoney(std::uint64_t& amount);
std::int32_t GetBankMoney(std::uint64_t& amount);
// The money limit for money, the stack size of a counted template, 1 otherwise, 0 when absent.
std::int64_t GetMaxStack(std::uint32_t templateId);
std::int32_t IsRankSufficient(std::uint32_t templateId);
// 1 to 4 for the machines that land (get-off) rather than being put down, else 0.
std::int32_t GetMachineKindByTemplateId(std::int32_t templateId);
// Set for goods carried on foot, clear for goods that go into a machine; 0 when absent.
std::uint8_t GetItemTemplateKindFlag(std::uint32_t templateId);
// The equipment record of the worn machine, null when none.
const VehicleEquipmentTemplate* GetWornMachineEquipment();
