#pragma once

#include <cstdint>
#include <vector>

#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/LoginRecords.h"
#include "client/protocol/MessageRecord.h"
#include "client/protocol/PlayerRecords.h"
#include "client/protocol/VectorRecords.h"

// An account and the characters registered to it.
struct KQ_User : RecordOf<KQ_User> {
    std::uint32_t userid = 0xFFFFFFFF;
    std::uint8_t usertype = 0;
    std::vector<KQ_PlayerCID> player_regist;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_User]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(userid, " userid >> %u\n") && w(usertype, " usertype >> %d\n") &&
               w(player_regist, record::IndexedItems{" player regist size >> %u\n", "--[%d]--"});
    }
};

// One figure part of a player's looks: a looks value and a colour.
struct FigureEntry {
    std::uint16_t value = 0;
    std::uint8_t color = 0;

    bool operator==(const FigureEntry&) const = default;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(value) && w(color);
    }
};

// The looks of a player on foot. _sum_check is the looks' change counter:
// every SetFigure raises it by one, wrapping 65535 to 0.
struct KQ_PlayerLooksInfo : RecordOf<KQ_PlayerLooksInfo> {
    static constexpr std::uint32_t kFigureCount = 20;
    static constexpr std::uint32_t kPackedFigureWords = 15;

    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint16_t _sum_check = 0;
    std::uint8_t _sex = 3;
    // Twenty entries as built; a received list holds what the stream counted.
    std::vector<FigureEntry> figure = std::vector<FigureEntry>(kFigureCount);

    // False, with nothing changed, for an index above 19; a shorter received
    // list grows with zero entries up to the index.
    bool SetFigure(std::uint8_t index, std::uint16_t value, std::uint8_t color);
    // False, outputs untouched, for an index above 19 or beyond the list.
    bool GetFigure(std::uint8_t index, std::uint16_t& value, std::uint8_t& color) const;
    // Exactly fifteen words: the values of entries 2k and 2k+1 in word k (high
    // and low half), then the colours of entries 4j to 4j+3 in word 10 + j
    // (most significant byte first). Missing entries count as 0.
    bool PackFigures(std::vector<std::uint32_t>& words) const;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- [KQ_PlayerLooksInfo] Start ----------\n",
                       "---------- [KQ_PlayerLooksInfo] End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_player_id) && w(_sum_check) && w(_sex) && w(figure);
    }
    void DumpFields(record::Dumper& d) const;
};

// The looks of a player's machine; the counter travels last.
struct KQ_VehicleLooksInfo : RecordOf<KQ_VehicleLooksInfo> {
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint32_t _vehicle_template_id = 0xFFFFFFFF;
    // Template identifier and colour of the equipment, by slot.
    std::vector<std::uint32_t> _equipment_list = std::vector<std::uint32_t>(2);
    std::vector<std::uint8_t> _equipment_color = std::vector<std::uint8_t>(2);
    std::vector<std::uint8_t> _parts_color;
    std::uint16_t _sum_check = 0;

    // Grows either list to the slot as needed (never shrinks), stores the
    // equipment and raises the change counter.
    void SetEquipment(std::uint32_t slot, std::uint32_t templateID, std::uint8_t color);

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- [KQ_VehicleLooksInfo] Start ----------\n",
                       "---------- [KQ_VehicleLooksInfo] End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_player_id) && w(_vehicle_template_id) && w(_equipment_list) && w(_equipment_color) &&
               w(_parts_color) && w(_sum_check);
    }
    void DumpFields(record::Dumper& d) const;
};

// Everything about one character as it enters the game.
struct KQ_LoginPlayerInfo : RecordOf<KQ_LoginPlayerInfo> {
    std::uint16_t _code = 0;
    KQ_Player _player;
    KQ_Skill _fight_skill;
    KQ_Skill _develop_skill;
    KQ_Skill _product_skill;
    KQ_Skill _other_skill;
    KQ_Status _status;
    KQ_PlayerLooksInfo _player_looks;
    KQ_VehicleLooksInfo _vehicle_looks;
    KQ_Location _location;
    std::uint32_t _tgt_town_id = 0xFFFFFFFF;
    std::uint32_t _tgt_facility = 0xFFFFFFFF;
    std::uint16_t _tgt_cluster_id = 0xFFFF;
    Vect3DB _tgt_coord;

    static constexpr record::DumpFrame kDump =
        record::Framed("------------- KQ_LoginPlayerInfo begin -------------\n",
                       "------------- KQ_LoginPlayerInfo end -------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_code, " > _code              : %u\n") && w(_player, " > _player : \n") &&
               w(_fight_skill, " > _fight_skill : \n") && w(_develop_skill, " > _develop_skill : \n") &&
               w(_product_skill, " > _product_skill : \n") && w(_other_skill, " > _other_skill : \n") &&
               w(_status, " > _status : \n") && w(_player_looks, " > _player_looks : \n") &&
               w(_vehicle_looks, " > _vehicle_looks : \n") && w(_location, " > _location : \n") &&
               w(_tgt_town_id, " > _tgt_town_id       : %u\n") &&
               w(_tgt_facility, " > _tgt_facility      : %u\n") &&
               w(_tgt_cluster_id, " > _tgt_cluster_id    : %u\n") && w(_tgt_coord, " > _tgt_coord : \n");
    }
};

inline constexpr auto& WriteUserFields = record::WriteFields<KQ_User>;
inline constexpr auto& ReadUserFields = record::ReadFields<KQ_User>;
inline constexpr auto& ReadPlayerCIDSequence = record::ReadFields<std::vector<KQ_PlayerCID>>;
inline constexpr auto& WriteLoginPlayerInfoFields = record::WriteFields<KQ_LoginPlayerInfo>;
inline constexpr auto& ReadLoginPlayerInfoFields = record::ReadFields<KQ_LoginPlayerInfo>;
inline constexpr auto& WritePlayerLooksInfoFields = record::WriteFields<KQ_PlayerLooksInfo>;
inline constexpr auto& ReadPlayerLooksInfoFields = record::ReadFields<KQ_PlayerLooksInfo>;
inline constexpr auto& WriteVehicleLooksInfoFields = record::WriteFields<KQ_VehicleLooksInfo>;
inline constexpr auto& ReadVehicleLooksInfoFields = record::ReadFields<KQ_VehicleLooksInfo>;
