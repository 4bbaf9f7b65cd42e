#pragma once

#include <cstdint>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/MessageRecord.h"

// One entry of an equip request: which item goes to which slot.
struct KQ_EquipmentItem : RecordOf<KQ_EquipmentItem> {
    std::uint16_t _section = 0;
    std::uint8_t _position = 255;
    std::uint8_t _container_type = 4;
    std::uint64_t _item_id = 0;

    KQ_EquipmentItem() = default;
    KQ_EquipmentItem(std::uint16_t section, std::uint8_t position, std::uint8_t containerType,
                     std::uint64_t itemId)
        : _section(section), _position(position), _container_type(containerType), _item_id(itemId) {}

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- [KQ_EquipmentItem] : Start ----------\n",
                       "---------- [KQ_EquipmentItem] : End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section, " > _section          : %u\n") && w(_position, " > _position         : %u\n") &&
               w(_container_type, " > _container_type   : %u\n") &&
               w(_item_id, " > _item_id          : %I64u\n");
    }
};

// The equip request for a player's body or a machine; the reply carries it back.
struct KQ_RequestEquipItem : RecordOf<KQ_RequestEquipItem> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _vehicle_id = 0;
    std::vector<KQ_EquipmentItem> _equipment_item_list;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- [KQ_RequestEquipItem] : Start ----------\n",
                       "---------- [KQ_RequestEquipItem] : End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section, " > _section              : %u\n") &&
               w(_code, " > _code                 : %u\n") &&
               w(_player_id, " > _player_id            : %u\n") &&
               w(_vehicle_id, " > _vehicle_id           : %I64u\n") &&
               w(_equipment_item_list, record::Items{" > _equipment_item_list\n", nullptr});
    }
};

// The generic one-identifier body of many requests and notices.
struct KQ_IDMsg : RecordOf<KQ_IDMsg> {
    std::uint64_t id64 = 0xFFFFFFFF;
    std::uint8_t id_type = 255;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_IDMsg]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(id64) &&
               w.Line("id64 : %I64u(0x%x %x)\n", id64, static_cast<std::uint32_t>(id64 >> 32),
                      static_cast<std::uint32_t>(id64)) &&
               w(id_type, "id_type : %u\n");
    }
};

// One item handed in for a quest.
struct KQ_QuestItemInfo : RecordOf<KQ_QuestItemInfo> {
    std::uint64_t _item_id = 0;
    std::uint64_t _item_count = 0;
    std::uint64_t _container_id = 0;
    std::uint32_t _item_state = 7;

    KQ_QuestItemInfo() = default;
    KQ_QuestItemInfo(std::uint64_t itemId, std::uint64_t itemCount, std::uint64_t containerId,
                     std::uint32_t itemState)
        : _item_id(itemId), _item_count(itemCount), _container_id(containerId), _item_state(itemState) {}

    static constexpr record::DumpFrame kDump = record::Framed(
        "---------- KQ_QuestItemInfo start ----------\n", "---------- KQ_QuestItemInfo end ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_item_id, " > _item_id           : %I64u\n") &&
               w(_item_count, " > _item_count        : %I64u\n") &&
               w(_container_id, " > _container_id      : %I64u\n") &&
               w(_item_state, " > _item_state        : %u\n");
    }
};

// The request to complete a quest of a background character.
struct KQ_ReqBGNpcQuest : RecordOf<KQ_ReqBGNpcQuest> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint32_t _quest_id = 0xFFFFFFFF;
    std::int64_t _price = 0;
    std::uint64_t _reward_container_id = 0;
    KQ_ItemIDCount _reward_item;
    std::vector<KQ_QuestItemInfo> _quest_item_list;

    static constexpr record::DumpFrame kDump = record::Framed(
        "---------- KQ_ReqBGNpcQuest start ----------\n", "---------- KQ_ReqBGNpcQuest end ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section, " > _section               : %u\n") &&
               w(_code, " > _code                  : %u\n") &&
               w(_player_id, " > _player_id             : %u\n") &&
               w(_quest_id, " > _quest_id              : %u\n") &&
               w(_price, " > _price                 : %I64d\n") &&
               w(_reward_container_id, " > _reward_container_id   : %I64u\n") &&
               w(_reward_item, " > _reward_item :\n") &&
               w(_quest_item_list, record::Items{" > _quest_item_list\n", nullptr});
    }
};

inline constexpr auto& WriteEquipmentItemFields = record::WriteFields<KQ_EquipmentItem>;
inline constexpr auto& ReadEquipmentItemFields = record::ReadFields<KQ_EquipmentItem>;
inline constexpr auto& WriteRequestEquipItemFields = record::WriteFields<KQ_RequestEquipItem>;
inline constexpr auto& ReadRequestEquipItemFields = record::ReadFields<KQ_RequestEquipItem>;
inline constexpr auto& WriteIDMsgFields = record::WriteFields<KQ_IDMsg>;
inline constexpr auto& ReadIDMsgFields = record::ReadFields<KQ_IDMsg>;
inline constexpr auto& WriteQuestItemInfoFields = record::WriteFields<KQ_QuestItemInfo>;
inline constexpr auto& ReadQuestItemInfoFields = record::ReadFields<KQ_QuestItemInfo>;
inline constexpr auto& WriteReqBGNpcQuestFields = record::WriteFields<KQ_ReqBGNpcQuest>;
inline constexpr auto& ReadReqBGNpcQuestFields = record::ReadFields<KQ_ReqBGNpcQuest>;
inline constexpr auto& ReadEquipmentItemSequence = record::ReadFields<std::vector<KQ_EquipmentItem>>;
inline constexpr auto& ReadQuestItemSequence = record::ReadFields<std::vector<KQ_QuestItemInfo>>;
