#pragma once

#include <cstdint>

#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/MessageRecord.h"
#include "client/protocol/ProductionRecords.h"
#include "client/protocol/VectorRecords.h"

// In these records _section is the sub-command, _code the result code and
// _root_type the root type of the item's location.

// A sub-command and a result code alone; leads the use-item and looks replies.
struct KQ_SectionCodePack : RecordOf<KQ_SectionCodePack> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- [KQ_SectionCodePack] Start ----------\n",
                       "---------- [KQ_SectionCodePack] End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section, " > _section               : %u\n") &&
               w(_code, " > _code                  : %u\n");
    }
};

// One item of a player with the container and slot that hold it.
struct KQ_PlayerItemIDPack : RecordOf<KQ_PlayerItemIDPack> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _item_id = 0;
    std::uint64_t _container_id = 0;
    std::uint32_t _item_template_id = 0xFFFFFFFF;
    std::uint32_t _container_template_id = 0xFFFFFFFF;
    std::int32_t _root_type = 11;
    std::uint8_t _position = 255;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- KQ_PlayerItemIDPack Start ----------\n",
                       "---------- KQ_PlayerItemIDPack End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section) && w(_code) && w(_player_id) && w(_item_id) && w(_container_id) &&
               w(_item_template_id) && w(_container_template_id) && w(_root_type) && w(_position);
    }
    void DumpFields(record::Dumper& d) const;
};

// The exchange of one item each between a requesting and a target player.
struct KQ_SwapPlayersInfo : RecordOf<KQ_SwapPlayersInfo> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _req_player_id = 0xFFFFFFFF;
    std::uint32_t _tgt_player_id = 0xFFFFFFFF;
    std::uint64_t _req_item_id = 0;
    std::uint64_t _req_container_id = 0;
    std::uint64_t _tgt_item_id = 0;
    std::uint64_t _tgt_container_id = 0;
    std::uint32_t _req_item_template_id = 0xFFFFFFFF;
    std::uint32_t _tgt_item_template_id = 0xFFFFFFFF;
    std::uint8_t _option = 0;

    bool HasOptionBit0() const { return (_option & 1) != 0; }

    static constexpr record::DumpFrame kDump = record::Framed(
        "---------- KQ_SwapPlayersInfo Start ----------\n", "---------- KQ_SwapPlayersInfo End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section) && w(_code) && w(_req_player_id) && w(_tgt_player_id) && w(_req_item_id) &&
               w(_req_container_id) && w(_tgt_item_id) && w(_tgt_container_id) && w(_req_item_template_id) &&
               w(_tgt_item_template_id) && w(_option);
    }
    void DumpFields(record::Dumper& d) const;
};

// One step of the trade negotiation, relayed between the two clients.
struct KQ_BeforeSwapItem : RecordOf<KQ_BeforeSwapItem> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _src_player_id = 0xFFFFFFFF;
    std::uint32_t _tgt_player_id = 0xFFFFFFFF;
    std::uint64_t _swap_pack_id = 0;
    std::uint64_t _trade_pack_id = 0;
    std::uint32_t _swap_pack_template_id = 0xFFFFFFFF;
    std::uint32_t _trade_pack_template_id = 0xFFFFFFFF;
    std::int32_t _root_type = 11;

    static constexpr record::DumpFrame kDump = record::Framed(
        "---------- KQ_BeforeSwapItem Start ----------\n", "---------- KQ_BeforeSwapItem End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section) && w(_code) && w(_src_player_id) && w(_tgt_player_id) && w(_swap_pack_id) &&
               w(_trade_pack_id) && w(_swap_pack_template_id) && w(_trade_pack_template_id) && w(_root_type);
    }
    void DumpFields(record::Dumper& d) const;
};

// Moves a number of units of an item from one container and slot to another.
struct KQ_RequestMoveItem : RecordOf<KQ_RequestMoveItem> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _src_item_id = 0;
    std::uint64_t _src_container_id = 0;
    std::uint64_t _tgt_container_id = 0;
    std::uint32_t _src_item_template_id = 0xFFFFFFFF;
    std::uint32_t _src_container_template_id = 0xFFFFFFFF;
    std::uint32_t _tgt_container_template_id = 0xFFFFFFFF;
    std::uint64_t _src_item_num = 0;
    std::uint8_t _src_position = 255;
    std::uint8_t _tgt_position = 255;

    static constexpr record::DumpFrame kDump = record::Framed(
        "---------- KQ_RequestMoveItem Start ----------\n", "---------- KQ_RequestMoveItem End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section) && w(_code) && w(_player_id) && w(_src_item_id) && w(_src_container_id) &&
               w(_tgt_container_id) && w(_src_item_template_id) && w(_src_container_template_id) &&
               w(_tgt_container_template_id) && w(_src_item_num) && w(_src_position) && w(_tgt_position);
    }
    void DumpFields(record::Dumper& d) const;
};

// A purchase in a shop, or a paid repair.
struct KQ_RequestShopping : RecordOf<KQ_RequestShopping> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _item_id = 0;
    std::uint64_t _container_id = 0;
    std::uint64_t _number = 1;
    std::uint32_t _item_template_id = 0xFFFFFFFF;
    std::int32_t _root_type = 11;
    std::uint32_t _town_id = 0xFFFFFFFF;
    std::uint32_t _shop_id = 0xFFFFFFFF;
    std::uint32_t _target_facility_id = 0xFFFFFFFF;
    std::uint32_t _target_town_id = 0xFFFFFFFF;
    std::uint32_t _append_item_id = 0xFFFFFFFF;
    KQ_Material _item_material;
    Vect3DB _target_coord;
    std::uint16_t _target_cluster_id = 0xFFFF;
    std::uint8_t _nationality = 3;
    std::uint8_t _rank = 16;

    static constexpr record::DumpFrame kDump = record::Framed(
        "---------- KQ_RequestShopping Start ----------\n", "---------- KQ_RequestShopping End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section) && w(_code) && w(_player_id) && w(_item_id) && w(_container_id) && w(_number) &&
               w(_item_template_id) && w(_root_type) && w(_town_id) && w(_shop_id) &&
               w(_target_facility_id) && w(_target_town_id) && w(_append_item_id) && w(_item_material) &&
               w(_target_coord) && w(_target_cluster_id) && w(_nationality) && w(_rank);
    }
    void DumpFields(record::Dumper& d) const;
};

// A sale of items to a shop.
struct KQ_RequestSellItem : RecordOf<KQ_RequestSellItem> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    KQ_ProductMaterial _selling_item;
    std::int64_t _price = 0;
    std::uint32_t _town_id = 0xFFFFFFFF;
    std::uint32_t _shop_id = 0xFFFFFFFF;
    // Four bytes here, one in KQ_RequestShopping.
    std::uint32_t _nationality = 3;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- [KQ_RequestSellItem] Begin ----------\n",
                       "---------- [KQ_RequestSellItem] End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section, " >_section           : %u\n") && w(_code, " >_code              : %u\n") &&
               w(_player_id, " >_player_id         : %u\n") && w(_selling_item, " >_selling_item\n") &&
               w(_price, " >_price             : %I64u\n") && w(_town_id, " >_town_id           : %u\n") &&
               w(_shop_id, " >_shop_id           : %u\n") && w(_nationality, " >_nationality       : %u\n");
    }
};

// A change of an item's count.
struct KQ_RequestUpdateNumber : RecordOf<KQ_RequestUpdateNumber> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _item_id = 0;
    std::uint64_t _container_id = 0;
    std::int64_t _number = 0;

    static constexpr record::DumpFrame kDump =
        record::Framed("------------------ KQ_RequestUpdateNumber Begin ------------------\n",
                       "------------------ KQ_RequestUpdateNumber End ------------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section, " > _section               : %u\n") &&
               w(_code, " > _code                  : %u\n") &&
               w(_player_id, " > _player_id             : %u\n") &&
               w(_item_id, " > _item_id               : %I64u\n") &&
               w(_container_id, " > _container_id          : %I64u\n") &&
               w(_number, " > _number                : %I64d\n");
    }
};

// The use of an item on another item.
struct KQ_UseItemWithTarget : RecordOf<KQ_UseItemWithTarget> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _item_id = 0;
    std::uint64_t _container_id = 0;
    std::uint64_t _target_item_id = 0;
    std::int64_t _number = 1;

    static constexpr record::DumpFrame kDump =
        record::Framed("------------------ KQ_UseItemWithTarget Begin ------------------\n",
                       "------------------ KQ_UseItemWithTarget End ------------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section, " > _section               : %u\n") &&
               w(_code, " > _code                  : %u\n") &&
               w(_player_id, " > _player_id             : %u\n") &&
               w(_item_id, " > _item_id               : %I64u\n") &&
               w(_container_id, " > _container_id          : %I64u\n") &&
               w(_target_item_id, " > _target_item_id        : %I64u\n") &&
               w(_number, " > _number                : %I64d\n");
    }
};

inline constexpr auto& WriteSectionCodePackFields = record::WriteFields<KQ_SectionCodePack>;
inline constexpr auto& ReadSectionCodePackFields = record::ReadFields<KQ_SectionCodePack>;
inline constexpr auto& WritePlayerItemIDPackFields = record::WriteFields<KQ_PlayerItemIDPack>;
inline constexpr auto& ReadPlayerItemIDPackFields = record::ReadFields<KQ_PlayerItemIDPack>;
inline constexpr auto& WriteSwapPlayersInfoFields = record::WriteFields<KQ_SwapPlayersInfo>;
inline constexpr auto& ReadSwapPlayersInfoFields = record::ReadFields<KQ_SwapPlayersInfo>;
inline constexpr auto& WriteBeforeSwapItemFields = record::WriteFields<KQ_BeforeSwapItem>;
inline constexpr auto& ReadBeforeSwapItemFields = record::ReadFields<KQ_BeforeSwapItem>;
inline constexpr auto& WriteRequestMoveItemFields = record::WriteFields<KQ_RequestMoveItem>;
inline constexpr auto& ReadRequestMoveItemFields = record::ReadFields<KQ_RequestMoveItem>;
inline constexpr auto& WriteRequestShoppingFields = record::WriteFields<KQ_RequestShopping>;
inline constexpr auto& ReadRequestShoppingFields = record::ReadFields<KQ_RequestShopping>;
inline constexpr auto& WriteRequestSellItemFields = record::WriteFields<KQ_RequestSellItem>;
inline constexpr auto& ReadRequestSellItemFields = record::ReadFields<KQ_RequestSellItem>;
inline constexpr auto& WriteRequestUpdateNumberFields = record::WriteFields<KQ_RequestUpdateNumber>;
inline constexpr auto& ReadRequestUpdateNumberFields = record::ReadFields<KQ_RequestUpdateNumber>;
inline constexpr auto& WriteUseItemWithTargetFields = record::WriteFields<KQ_UseItemWithTarget>;
inline constexpr auto& ReadUseItemWithTargetFields = record::ReadFields<KQ_UseItemWithTarget>;
