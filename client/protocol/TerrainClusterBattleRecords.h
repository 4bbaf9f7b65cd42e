/*
 * Declares the records for a terrain block, a connection place and an attacker's combat values.
 * Each record lists its members once in Fields, and the walker passed in decides what is done with
 * them, so the order of the chain is the order in the stream and both ends must agree on it. The
 * && chain stops at the first step that fails, so a failed read can leave a record partly filled.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "client/protocol/ByteSequence.h"
#include "client/protocol/MessageRecord.h"
#include "client/protocol/TerrainBlockData.h"

// The data of one terrain block, kept by the terrain renderer in every cached block.
struct KQ_TerrainMesh : RecordOf<KQ_TerrainMesh> {
    std::uint16_t leadWord = 0;
    std::int16_t heightMax = 0;
    std::int16_t heightMin = 0;
    std::array<std::uint8_t, 32> heightSteps{};
    std::array<std::uint8_t, 8> colorIndices{};
    std::array<std::uint8_t, 16> extraData{};
    std::uint16_t trailWord = 0;

    void FromBlockData(const TerrainBlockData& block);
    TerrainBlockData& ToBlockData(TerrainBlockData& out) const;

    // Prints the title and the height range to the standard output, whatever the dump switch says.
    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_TerrainMesh]");
    void Dump() const override;

    template <class Walk>
    bool Fields(Walk& w) {
        // No step has a print text, because Dump is overridden above and doesn't walk the fields.
        return w(leadWord) && w(heightMax) && w(heightMin) && w(record::CountedArray(heightSteps)) &&
               w(record::CountedArray(colorIndices)) && w(record::CountedArray(extraData)) && w(trailWord);
    }
};

// Where a player is connected: cluster, machine and socket.
struct KQ_Cluster : RecordOf<KQ_Cluster> {
    // Each id starts at the largest value of its type, so a default record prints 65535, 65535 and
    // 4294967295.
    std::uint16_t clusterID = 0xFFFF;
    std::uint16_t machineID = 0xFFFF;
    std::uint32_t socketID = 0xFFFFFFFF;

    KQ_Cluster() = default;
    KQ_Cluster(std::uint16_t cluster, std::uint16_t machine, std::uint32_t socket)
        : clusterID(cluster), machineID(machine), socketID(socket) {}

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_Cluster]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(clusterID, " >clusterID : %u\n") && w(machineID, " >machineID : %u\n") &&
               w(socketID, " >socketID : %u\n");
    }
};

// The combat values of an attacker. The sequences have fixed meanings by
// position; a received sequence may be shorter than the defaults.
struct KQ_BattleInfo : RecordOf<KQ_BattleInfo> {
    // The defaults cover every position that DumpFields names; battle_info_16, for instance, has
    // nine entries for positions 0 to 8. Shortening one of these lists would drop lines from the
    // dump without any error, since missing positions are skipped.
    std::vector<std::uint32_t> battle_info_32{0, 0, 0, 0};
    std::vector<std::uint16_t> battle_info_16{0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> battle_info_8{255};
    std::vector<std::uint32_t> _template_battle_info_32{0, 0};
    std::vector<std::uint16_t> _template_battle_info_16{0, 0, 10000, 10000};
    std::vector<std::uint8_t> _template_battle_info_8{0, 0, 0, 0};
    std::vector<std::uint32_t> _player_info_32{0};
    std::vector<std::uint16_t> _player_info_16{0, 0};
    std::vector<std::uint8_t> _player_info_8{0, 0};
    std::uint8_t decrease_weapon_durability = 0;
    std::uint8_t decrease_weapon_ammunition = 0;
    bool VehicleOpLimiter = false;
    std::uint64_t WeaponID = 0;
    std::vector<std::int32_t> _status{0, 0, 0};
    std::vector<std::int32_t> _fight_skill;
    std::vector<float> _weapon_attack_ratio_on_distance;
    std::vector<float> _weapon_hit_ratio_on_distance;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_BattleInfo]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        // battle_info_8 names its reader itself: ReadByteSequence replaces the old bytes and
        // refuses a count larger than the data that is left. Its writer is the usual one for byte
        // vectors. No step has a print text, as DumpFields supplies the lines.
        return w(battle_info_32) && w(battle_info_16) &&
               w.Codec(record::WriteFields<std::vector<std::uint8_t>>, ReadByteSequence, battle_info_8) &&
               w(_template_battle_info_32) && w(_template_battle_info_16) && w(_template_battle_info_8) &&
               w(_player_info_32) && w(_player_info_16) && w(_player_info_8) &&
               w(decrease_weapon_durability) && w(decrease_weapon_ammunition) && w(VehicleOpLimiter) &&
               w(WeaponID) && w(_status) && w(_fight_skill) && w(_weapon_attack_ratio_on_distance) &&
               w(_weapon_hit_ratio_on_distance);
    }
    void DumpFields(record::Dumper& d) const;
};

// These are references to the template instantiations, so using one is the same as using
// WriteFields or ReadFields with that record type, and no second codec has to be kept in step.
inline constexpr auto& WriteTerrainMeshFields = record::WriteFields<KQ_TerrainMesh>;
inline constexpr auto& ReadTerrainMeshFields = record::ReadFields<KQ_TerrainMesh>;
inline constexpr auto& WriteClusterFields = record::WriteFields<KQ_Cluster>;
inline constexpr auto& ReadClusterFields = record::ReadFields<KQ_Cluster>;
inline constexpr auto& WriteBattleInfoFields = record::WriteFields<KQ_BattleInfo>;
inline constexpr auto& ReadBattleInfoFields = record::ReadFields<KQ_BattleInfo>;
