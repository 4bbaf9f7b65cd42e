#include "client/protocol/CombatRecords.h"

#include <algorithm>

bool KQ_Attack::SetOptionInfo(std::uint32_t n, std::int32_t value) {
    if (n >= OptionInfo.size()) return false;
    OptionInfo[n] = value;
    return true;
}

void KQ_Attack::DumpFields(record::Dumper& d) const {
    d.Line(" >> section : %u\n", section);
    d.Line(" >> SourcePlayerID : %u\n", SourcePlayerID);
    d.Line(" >> TargetPlayerID : %u\n", TargetPlayerID);
    d.Line(" >> TargetVehicleID : %u\n", TargetVehicleID);
    d.Line(" >> Distance : %u\n", Distance);
    d.Line(" >> SpecialAttackID : %u\n", SpecialAttackID);
    d.Line(" >> weapon : %u\n", weapon);
    d(TargetCoordinate, " >> Target Coordinate\n");
    d.Text(" >> Option Info\n");
    // Only the two option values are printed, and only those a received record carries.
    const std::size_t options = std::min<std::size_t>(OptionInfo.size(), 2);
    for (std::size_t i = 0; i < options; ++i) {
        d.Line(" >>>> OptionInfo[%d]     : %d\n", static_cast<std::int32_t>(i), OptionInfo[i]);
    }
    d(BattleInfoList, record::Items{" >> BattleInfoList\n", nullptr});
}

void KQ_AttackResult::DumpFields(record::Dumper& d) const {
    d.Line(" >> Section : %u\n", Section);
    d.Line(" >> SourcePlayerID : %u\n", SourcePlayerID);
    d.Line(" >> TargetPlayerID : %u\n", TargetPlayerID);
    d.Line(" >> RelationToTarget : %ue\n", RelationToTarget);
    d.Line(" >decrease weapon dulability   : %u\n", decreaseWeaponDurability);
    d.Line(" >decrease weapon ammunition   : %u\n", decreaseWeaponAmmunition);
    d.Line(" >weaponID   : %u\n", static_cast<std::uint32_t>(Weapon._itemID));
    d.Line(" >weapontempID  : %u\n", Weapon._templateID);
    d.Line(" >damage   : %d\n", damage);
    d.Line(" >result   : %u\n", result);
    d.Line(" >SpectialAttackID : %u\n", SpectialAttackID);
    d.Line(" >blockerfuselagestate : %u\n", blockerfuselagestate);
    d.Line(" >attack part : %u\n", attackPart);
    d.Line(" >attack number : %u\n", attackNumber);
    d.Line(" >taken money   : %I64d\n", takenMoney);
    d.Line(" >optional   : 0x%x\n", optional);
    BlockerItem.Dump();
}

void KQ_AttackResultForAround::DumpFields(record::Dumper& d) const {
    d.Line(" >> SourcePlayerID : %u\n", SourcePlayerID);
    d.Line(" >> TargetPlayerID : %u\n", TargetPlayerID);
    d.Line(" >weapon   : %u\n", weapon);
    d.Line(" >result   : %u\n", result);
    d.Line(" >SpecialAttackID : %u\n", SpecialAttackID);
    d.Line(" >blockerfuselagestate : %u\n", blockerfuselagestate);
    d.Line(" >attack number : %u\n", attackNumber);
    d.Line(" >optional   : 0x%x\n", optional);
}
