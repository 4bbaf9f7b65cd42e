#pragma once

#include <cstdint>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/MessageRecord.h"
#include "client/protocol/TerrainClusterBattleRecords.h"
#include "client/protocol/VectorRecords.h"

// The result code that attack outcomes hold until an answer fills them.
constexpr std::uint8_t kDefaultAttackResult = 13;

// An attack on a player or a vehicle.
struct KQ_Attack : RecordOf<KQ_Attack> {
    std::uint32_t SourcePlayerID = 0xFFFFFFFF;
    std::uint32_t TargetPlayerID = 0xFFFFFFFF;
    std::uint32_t TargetVehicleID = 0xFFFFFFFF;
    std::uint8_t weapon = 255;
    std::uint16_t section = 4;
    std::uint16_t Distance = 0xFFFF;
    std::uint16_t SpecialAttackID = 0xFFFF;
    Vect3DB TargetCoordinate;
    std::vector<std::int32_t> OptionInfo = std::vector<std::int32_t>(2);
    std::vector<KQ_BattleInfo> BattleInfoList;

    // Stores the value in entry n; false when there is no entry n.
    bool SetOptionInfo(std::uint32_t n, std::int32_t value);

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_Attack Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(SourcePlayerID) && w(TargetPlayerID) && w(TargetVehicleID) && w(weapon) && w(section) &&
               w(Distance) && w(SpecialAttackID) && w(TargetCoordinate) && w(OptionInfo) && w(BattleInfoList);
    }
    void DumpFields(record::Dumper& d) const;
};

// The outcome of an attack.
struct KQ_AttackResult : RecordOf<KQ_AttackResult> {
    std::uint32_t SourcePlayerID = 0xFFFFFFFF;
    std::uint32_t TargetPlayerID = 0xFFFFFFFF;
    std::int32_t damage = 0;
    std::uint8_t RelationToTarget = 2;
    std::uint8_t result = kDefaultAttackResult;
    std::uint8_t Section = 2;
    std::uint8_t optional = 0;  // bit 0: the attack is a crime
    std::uint16_t SpectialAttackID = 0xFFFF;
    std::uint8_t blockerfuselagestate = 4;
    std::uint8_t attackPart = 0;
    std::uint32_t attackNumber = 0;
    std::int64_t takenMoney = 0;
    std::uint8_t decreaseWeaponDurability = 0;
    std::uint8_t decreaseWeaponAmmunition = 0;
    KQ_ItemIDPack Weapon;
    // The target's item that took the hit; damage and blockerfuselagestate apply to it.
    KQ_ItemIDPack BlockerItem;

    bool IsHit() const { return result == 0 || result == 1 || result == 3 || result == 4; }
    bool IsCritical() const { return result == 1 || result == 4; }
    bool IsResult3Or4() const { return result == 3 || result == 4; }
    bool IsSourcePlayer(std::uint32_t id) const { return id == SourcePlayerID; }
    bool IsTargetPlayer(std::uint32_t id) const { return id == TargetPlayerID; }
    bool HasCrimeFlag() const { return (optional & 1) != 0; }
    bool DecreasesDurability() const { return decreaseWeaponDurability != 0; }
    bool DecreasesAmmunition() const { return decreaseWeaponAmmunition != 0; }
    bool IsBlockerState1Or2() const { return blockerfuselagestate == 1 || blockerfuselagestate == 2; }
    bool IsBlockerState1Or2WithRelation1() const { return IsBlockerState1Or2() && RelationToTarget == 1; }
    bool IsBlockerState1Or2WithRelation0() const { return IsBlockerState1Or2() && RelationToTarget == 0; }

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_AttackResult Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(SourcePlayerID) && w(TargetPlayerID) && w(damage) && w(RelationToTarget) && w(result) &&
               w(Section) && w(optional) && w(SpectialAttackID) && w(blockerfuselagestate) && w(attackPart) &&
               w(attackNumber) && w(takenMoney) && w(decreaseWeaponDurability) &&
               w(decreaseWeaponAmmunition) && w(Weapon) && w(BlockerItem);
    }
    void DumpFields(record::Dumper& d) const;
};

// An attack outcome told to the characters around.
struct KQ_AttackResultForAround : RecordOf<KQ_AttackResultForAround> {
    std::uint32_t SourcePlayerID = 0xFFFFFFFF;
    std::uint32_t TargetPlayerID = 0xFFFFFFFF;
    std::uint32_t weapon = 0xFFFFFFFF;
    std::uint8_t result = kDefaultAttackResult;
    std::uint8_t optional = 0;
    std::uint16_t SpecialAttackID = 0xFFFF;
    std::uint8_t blockerfuselagestate = 4;
    std::uint32_t attackNumber = 0;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_AttackResultForAround Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(SourcePlayerID) && w(TargetPlayerID) && w(weapon) && w(result) && w(optional) &&
               w(SpecialAttackID) && w(blockerfuselagestate) && w(attackNumber);
    }
    void DumpFields(record::Dumper& d) const;
};

// An attack on an item. Its dump title reads KQ_Attack, not KQ_AttackItem.
struct KQ_AttackItem : RecordOf<KQ_AttackItem> {
    std::uint32_t SourcePlayerID;
    std::uint8_t UseWeaponIndex;
    std::uint8_t CrimeFlag = 0;
    std::uint16_t SpecialAttackID = 0xFFFF;
    KQ_ItemIDPack TgtItem;

    KQ_AttackItem(std::uint32_t sourcePlayer, std::uint8_t weaponIndex, const KQ_ItemIDPack& target)
        : SourcePlayerID(sourcePlayer), UseWeaponIndex(weaponIndex), TgtItem(target) {}

    void SetSpecialAttackID(std::uint16_t id) { SpecialAttackID = id; }
    void SetCrimeFlag() { CrimeFlag = 1; }

    static constexpr record::DumpFrame kDump =
        record::Framed(" >>>>> [KQ_Attack::Dump]\n", " <<<<< [KQ_Attack::Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(SourcePlayerID, " >> SourcePlayerID : %u\n") &&
               w(UseWeaponIndex, " >> UseWeaponIndex : %u\n") && w(CrimeFlag, " >> CrimeFlag : %u\n") &&
               w(SpecialAttackID, " >> SpecialAttackID : %u\n") && w(TgtItem) &&
               w.Line(" >> TgtItemID : %I64u\n", TgtItem._itemID) &&
               w.Line(" >> TgtItemTemplateID : %u\n", TgtItem._templateID);
    }
};

// The outcome of an attack on an item.
struct KQ_AttackItemResult : RecordOf<KQ_AttackItemResult> {
    std::uint16_t Section = 0;
    std::uint16_t Code = 0;
    std::uint32_t SourcePlayerID = 0xFFFFFFFF;
    std::int32_t Damage = 0;
    std::uint8_t Result = kDefaultAttackResult;
    std::uint8_t Optional = 0;
    std::uint16_t SpecialAttackID = 0xFFFF;
    std::uint32_t AttackNumber = 0;
    std::uint8_t DecreaseWeaponDurability = 0;
    std::uint8_t DecreaseWeaponAmmunition = 0;
    KQ_ItemIDPack UseWeapon;
    std::uint64_t TgtItemID = 0;

    std::uint16_t GetCode() const { return Code; }
    std::uint64_t GetUseWeaponID() const { return UseWeapon._itemID; }
    std::uint8_t GetDecreaseWeaponDurability() const { return DecreaseWeaponDurability; }
    std::uint8_t GetDecreaseWeaponAmmunition() const { return DecreaseWeaponAmmunition; }
    bool DecreasesDurability() const { return DecreaseWeaponDurability != 0; }

    static constexpr record::DumpFrame kDump =
        record::Framed(" >>>>> [KQ_AttackItemResult::Dump]\n", " <<<<< [KQ_AttackItemResult::Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(Section, " >> Section : %u\n") && w(Code, " >> Code : %u\n") &&
               w(SourcePlayerID, " >> SourcePlayerID : %u\n") && w(Damage, " >> Damage : %d\n") &&
               w(Result, " >> Result : %u\n") && w(Optional, " >> Optional : 0x%x\n") &&
               w(SpecialAttackID, " >> SpecialAttackID : %u\n") &&
               w(AttackNumber, " >> AttackNumber : %u\n") &&
               w(DecreaseWeaponDurability, " >> Decrease Weapon Durability : %u\n") &&
               w(DecreaseWeaponAmmunition, " >> Decrease Weapon Ammunition : %u\n") && w(UseWeapon) &&
               w.Line(" >> UseWeaponID : %I64u\n", UseWeapon._itemID) &&
               w.Line(" >> UseWeaponTempID : %u\n", UseWeapon._templateID) &&
               w(TgtItemID, " >> TgtItemID : %I64u\n");
    }
};

// The trigger of a chain explosion.
struct KQ_ChainExplosion : RecordOf<KQ_ChainExplosion> {
    std::uint32_t _playerID = 0xFFFFFFFF;
    std::uint64_t _vehicleID = 0;
    std::uint32_t _expl_tempID = 0xFFFFFFFF;

    static constexpr record::DumpFrame kDump =
        record::Framed(" >>>>> [KQ_ChainExplosion::Dump]\n", " <<<<< [KQ_ChainExplosion::Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_playerID, " >> _playerID     : %u\n") && w(_vehicleID, " >> _vehicleID    : %I64u\n") &&
               w(_expl_tempID, " >> _expl_tempID  : %u\n");
    }
};

// The damage of a chain explosion.
struct KQ_ChainExplosionResult : RecordOf<KQ_ChainExplosionResult> {
    std::uint16_t _code = 0;
    std::uint32_t _playerID = 0xFFFFFFFF;
    std::uint8_t _damaged_part = 255;
    std::int32_t _damage = 0;
    std::uint64_t _damaged_vehicleID = 0;

    static constexpr record::DumpFrame kDump = record::Framed(" >>>>> [KQ_ChainExplosionResult::Dump]\n",
                                                              " <<<<< [KQ_ChainExplosionResult::Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_code, " >> _code                 : %u\n") &&
               w(_playerID, " >> _playerID             : %u\n") &&
               w(_damaged_part, " >> _damaged_part         : %u\n") &&
               w(_damage, " >> _damage               : %d\n") &&
               w(_damaged_vehicleID, " >> _damaged_vehicleID    : %I64u\n");
    }
};

inline constexpr auto& WriteAttackFields = record::WriteFields<KQ_Attack>;
inline constexpr auto& ReadAttackFields = record::ReadFields<KQ_Attack>;
inline constexpr auto& WriteAttackResultFields = record::WriteFields<KQ_AttackResult>;
inline constexpr auto& ReadAttackResultFields = record::ReadFields<KQ_AttackResult>;
inline constexpr auto& WriteAttackResultForAroundFields = record::WriteFields<KQ_AttackResultForAround>;
inline constexpr auto& ReadAttackResultForAroundFields = record::ReadFields<KQ_AttackResultForAround>;
inline constexpr auto& WriteAttackItemFields = record::WriteFields<KQ_AttackItem>;
inline constexpr auto& ReadAttackItemFields = record::ReadFields<KQ_AttackItem>;
inline constexpr auto& WriteAttackItemResultFields = record::WriteFields<KQ_AttackItemResult>;
inline constexpr auto& ReadAttackItemResultFields = record::ReadFields<KQ_AttackItemResult>;
inline constexpr auto& WriteChainExplosionFields = record::WriteFields<KQ_ChainExplosion>;
inline constexpr auto& ReadChainExplosionFields = record::ReadFields<KQ_ChainExplosion>;
inline constexpr auto& WriteChainExplosionResultFields = record::WriteFields<KQ_ChainExplosionResult>;
inline constexpr auto& ReadChainExplosionResultFields = record::ReadFields<KQ_ChainExplosionResult>;
