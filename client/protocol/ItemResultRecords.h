#pragma once

#include <cstdint>
#include <vector>

#include "client/protocol/MessageRecord.h"
#include "serial/serialbuffer.h"

// The server's reports of item operations; the client only reads them. Three
// carry the serialised record of an item (an item view stream) as bytes.

// Empties the buffer and puts the embedded item record into it, ready to be read from 0.
void CopyItemInfo(const std::vector<std::uint8_t>& itemInfo, serialbuffer& out);

// Reply to a move-item request; a move that creates an item brings it along.
struct KQ_MoveItemResult : RecordOf<KQ_MoveItemResult> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _src_item_id = 0;
    std::uint64_t _src_container_id = 0;
    std::uint64_t _tgt_container_id = 0;
    std::uint64_t _item_id_moveing_with_creation = 0;
    std::uint32_t _item_template_id_moveing_with_creation = 0xFFFFFFFF;
    std::int32_t _src_container_template_id = -1;
    std::int32_t _tgt_container_template_id = -1;
    std::uint64_t _src_item_num = 0;
    std::uint8_t _src_position = 255;
    std::uint8_t _tgt_position = 255;
    std::vector<std::uint8_t> _iteminfo_moving_with_creation;

    void CopyItemInfoTo(serialbuffer& out) const { CopyItemInfo(_iteminfo_moving_with_creation, out); }

    static constexpr record::DumpFrame kDump = record::Framed(
        "---------- KQ_MoveItemResult Start ----------\n", "---------- KQ_MoveItemResult End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section) && w(_code) && w(_player_id) && w(_src_item_id) && w(_src_container_id) &&
               w(_tgt_container_id) && w(_item_id_moveing_with_creation) &&
               w(_item_template_id_moveing_with_creation) && w(_src_container_template_id) &&
               w(_tgt_container_template_id) && w(_src_item_num) && w(_src_position) && w(_tgt_position) &&
               w(_iteminfo_moving_with_creation);
    }
    void DumpFields(record::Dumper& d) const;
};

// Reply to a purchase or a paid repair.
struct KQ_ShoppingResult : RecordOf<KQ_ShoppingResult> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t player_id = 0xFFFFFFFF;
    std::uint64_t _item_id = 0;
    std::uint64_t _container_id = 0;
    std::int64_t _price = 0;
    std::uint32_t _item_template_id = 0xFFFFFFFF;
    std::int32_t _root_type = 11;
    std::uint32_t _number = 0;
    std::vector<std::uint8_t> _item_info;

    void CopyItemInfoTo(serialbuffer& out) const { CopyItemInfo(_item_info, out); }

    static constexpr record::DumpFrame kDump = record::Framed(
        "---------- KQ_ShoppingResult Start ----------\n", "---------- KQ_ShoppingResult End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section) && w(_code) && w(player_id) && w(_item_id) && w(_container_id) && w(_price) &&
               w(_item_template_id) && w(_root_type) && w(_number) && w(_item_info);
    }
    void DumpFields(record::Dumper& d) const;
};

// Reply to an item-information request; the item bytes travel before _position.
struct KQ_GetItemResult : RecordOf<KQ_GetItemResult> {
    std::uint16_t section = 0;
    std::uint16_t code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _item_id = 0;
    std::uint64_t _container_id = 0;
    std::uint32_t _item_template_id = 0xFFFFFFFF;
    std::uint32_t _container_template_id = 0xFFFFFFFF;
    std::int32_t _root_type = 11;
    std::vector<std::uint8_t> _item_info;
    std::uint8_t _position = 255;

    void CopyItemInfoTo(serialbuffer& out) const { CopyItemInfo(_item_info, out); }

    static constexpr record::DumpFrame kDump = record::Framed(
        "---------- KQ_GetItemResult Start ----------\n", "---------- KQ_GetItemResult End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(section) && w(code) && w(_player_id) && w(_item_id) && w(_container_id) &&
               w(_item_template_id) && w(_container_template_id) && w(_root_type) && w(_item_info) &&
               w(_position);
    }
    void DumpFields(record::Dumper& d) const;
};

// The repair done by using an item on another; read after the
// KQ_SectionCodePack of a use-item reply whose section is 6.
struct KQ_ResultRepairItem : RecordOf<KQ_ResultRepairItem> {
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _tgt_item_id = 0;
    std::uint64_t _use_item_id = 0;
    std::uint64_t _container_id = 0;
    std::int64_t _use_number = 1;
    std::vector<std::int32_t> _repair_value;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- [KQ_ResultRepairItem] : Start ----------\n",
                       "---------- [KQ_ResultRepairItem] : End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_player_id, " > _player_id             : %u\n") &&
               w(_tgt_item_id, " > _tgt_item_id           : %I64u\n") &&
               w(_use_item_id, " > _use_item_id           : %I64u\n") &&
               w(_container_id, " > _container_id          : %I64u\n") &&
               w(_use_number, " > _use_number            : %I64u\n") &&
               w(_repair_value,
                 record::IndexedItems{" > _repair_value\n", " > _repair_value[%u]       : %d\n"});
    }
};

inline constexpr auto& WriteMoveItemResultFields = record::WriteFields<KQ_MoveItemResult>;
inline constexpr auto& ReadMoveItemResultFields = record::ReadFields<KQ_MoveItemResult>;
inline constexpr auto& WriteShoppingResultFields = record::WriteFields<KQ_ShoppingResult>;
inline constexpr auto& ReadShoppingResultFields = record::ReadFields<KQ_ShoppingResult>;
inline constexpr auto& WriteGetItemResultFields = record::WriteFields<KQ_GetItemResult>;
inline constexpr auto& ReadGetItemResultFields = record::ReadFields<KQ_GetItemResult>;
inline constexpr auto& WriteResultRepairItemFields = record::WriteFields<KQ_ResultRepairItem>;
inline constexpr auto& ReadResultRepairItemFields = record::ReadFields<KQ_ResultRepairItem>;
