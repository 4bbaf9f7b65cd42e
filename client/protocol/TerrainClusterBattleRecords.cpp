/*
 * Moves terrain data between the loader's plain 64-byte block and the mesh record, and writes the
 * debug text of the mesh and of the battle record. Both conversion directions go through one
 * field-by-field template, so they can't drift apart. The battle dump reads the sequences by fixed
 * position, and its format strings give those positions their names; a change of layout in the
 * header has to be carried over to the index numbers here.
 */
#include "client/protocol/TerrainClusterBattleRecords.h"

#include "chrCommon/chrOutput.h"

namespace {

// The mesh keeps the block's fields under the block's names.
template <class From, class To>
void CopyBlockFields(const From& from, To& to) {
    // The copy goes field by field, not as raw memory, because the mesh has a base class and a
    // virtual Dump, so its layout isn't that of the block. The array assignments copy every
    // element and compile only while both sides agree in element type and length.
    to.leadWord = from.leadWord;
    to.heightMax = from.heightMax;
    to.heightMin = from.heightMin;
    to.heightSteps = from.heightSteps;
    to.colorIndices = from.colorIndices;
    to.extraData = from.extraData;
    to.trailWord = from.trailWord;
}

}  // namespace

void KQ_TerrainMesh::FromBlockData(const TerrainBlockData& block) { CopyBlockFields(block, *this); }

TerrainBlockData& KQ_TerrainMesh::ToBlockData(TerrainBlockData& out) const {
    // Every field of out is overwritten, so its old content doesn't matter; the returned reference
    // is out itself.
    CopyBlockFields(*this, out);
    return out;
}

void KQ_TerrainMesh::Dump() const {
    devUZI::chrDbgPrint("%s\n >heightMax: %d\n >heightMin: %d\n", kDump.open, heightMax, heightMin);
}

// The lines name fixed positions of the sequences; a position that a shorter,
// received sequence lacks is left out rather than read past the end.
void KQ_BattleInfo::DumpFields(record::Dumper& d) const {
    d.Size(" > battle_info_32 : size %u\n", battle_info_32);
    d.Size(" > battle_info_16 : size %u\n", battle_info_16);
    d.Size(" > battle_info_8 : size %u\n", battle_info_8);
    // The lines are grouped by subject, not by storage: the weapon lines take positions 1 and 2 of
    // battle_info_32, positions 4 and 5 of battle_info_16 and the separate WeaponID.
    d.Element(" >>>> VehicleTemplateID        : %u\n", battle_info_32, 0);
    d.Element(" >>>> VehicleTunableAttack     : %d\n", battle_info_16, 0);
    d.Element(" >>>> VehicleTunableDefence    : %d\n", battle_info_16, 1);
    d.Element(" >>>> VehicleTunableHitRate    : %d\n", battle_info_16, 2);
    d.Element(" >>>> VehicleTunableAvoidRate  : %d\n", battle_info_16, 3);
    d.Line(" >>>> WeaponID                 : %I64u\n", WeaponID);
    d.Element(" >>>> WeaponTemplateID         : %u\n", battle_info_32, 1);
    d.Element(" >>>> WeaponTunableAttack      : %d\n", battle_info_16, 4);
    d.Element(" >>>> WeaponTunableHitRate     : %d\n", battle_info_16, 5);
    d.Element(" >>>> WeaponTunableRange       : %d\n", battle_info_32, 2);
    d.Element(" >>>> ShieldTunableDefence     : %d\n", battle_info_16, 6);
    d.Element(" >>>> ShieldTempProbability    : %d\n", battle_info_16, 8);
    d.Element(" >>>> ShieldTunableIndex       : %d\n", battle_info_8, 0);
    d.Element(" >>>> EngineTempAvoidRate      : %d\n", battle_info_16, 7);

    d.Size(" > _template_battle_info_32 : size %u\n", _template_battle_info_32);
    d.Size(" > _template_battle_info_16 : size %u\n", _template_battle_info_16);
    d.Size(" > _template_battle_info_8 : size %u\n", _template_battle_info_8);
    // All three sequences need an entry before any of these lines appears. The positions still
    // have to be checked one by one, since a list with a single entry passes this test but lacks
    // position 1.
    if (!_template_battle_info_32.empty() && !_template_battle_info_16.empty() &&
        !_template_battle_info_8.empty()) {
        d.Element(" >>>> Vehicle_Temp_Exp = %d = %d\n", _template_battle_info_32, 0);
        d.Element(" >>>> Vehicle_Temp_RankPoint = %d = %d\n", _template_battle_info_32, 1);
        d.Element(" >>>> Weapon_Operation_SkillID = %d = %d\n", _template_battle_info_8, 0);
        d.Element(" >>>> Weapon_Operation_SkillIdx = %d = %d\n", _template_battle_info_16, 0);
        d.Element(" >>>> Weapon_Type_SkillID = %d = %d\n", _template_battle_info_8, 1);
        d.Element(" >>>> Weapon_Type_SkillIdx = %d = %d\n", _template_battle_info_16, 1);
        d.Element(" >>>> SpecialAttack AttackRate = %d\n", _template_battle_info_16, 2);
        d.Element(" >>>> SpecialAttack HitRate = %d\n", _template_battle_info_16, 3);
    }

    d.Size(" > _player_info_32 : size %u\n", _player_info_32);
    d.Size(" > _player_info_16 : size %u\n", _player_info_16);
    d.Size(" > _player_info_8 : size %u\n", _player_info_8);
    d.Element(" >>>> Nationality = %d\n", _player_info_16, 0);
    d.Element(" >>>> RankPoint = %d\n", _player_info_32, 0);
    // The value is held in tenths: 125 prints as 12.5. Dividing by 10.0 instead of 10 keeps the
    // fraction and gives %.1f its double. The size test is written out because position 1 is read
    // directly here.
    if (_player_info_16.size() > 1) d.Line(" >>>> TotalSkillValue = %.1f\n", _player_info_16[1] / 10.0);
    d.Element(" >>>> AccountStatus = 0x%x\n", _player_info_8, 0);
    d.Line(" >>>> decrease weapon durability = %u\n", decrease_weapon_durability);
    d.Line(" >>>> decrease weapon ammunition = %u\n", decrease_weapon_ammunition);
    d.Line(" >>>> VehicleOpLimiter = %d\n", VehicleOpLimiter);

    d.Size(" > _status : size %u\n", _status);
    d.Element(" >>>> Strength = %d\n", _status, 0);
    d.Element(" >>>> Spirit = %d\n", _status, 1);
    d.Element(" >>>> Luck = %d\n", _status, 2);

    // These three lists start empty and have no named positions, so their entries print with an
    // index.
    d(_fight_skill, record::IndexedItems{" > _fight_skill : size %u\n", " >>>> FightSkill[%d] = %d\n"});
    d(_weapon_attack_ratio_on_distance,
      record::IndexedItems{" > _weapon_attack_ratio_on_distance : size %u\n",
                           " >>>> WeaponAttackRatioOnDistance[%d] = %f\n"});
    d(_weapon_hit_ratio_on_distance, record::IndexedItems{" > _weapon_hit_ratio_on_distance : size %u\n",
                                                          " >>>> WeaponHitRatioOnDistance[%d] = %f\n"});
}
