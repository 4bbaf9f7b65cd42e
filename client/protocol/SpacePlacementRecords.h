#pragma once

#include <cstdint>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/MessageRecord.h"
#include "client/protocol/VectorRecords.h"
#include "serial/FieldCodecs.h"

// An item put down into space, or the notice that one was. The template and
// type words travel before the coordinate and the rotation.
struct KQ_PlacedSpaceItem : RecordOf<KQ_PlacedSpaceItem> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _item_id = 0;
    std::uint64_t _container_id = 0;
    std::uint64_t _old_item_id = 0;
    std::uint64_t _old_container_id = 0;
    std::uint64_t _item_number = 1;
    Vect3DB _coord;
    Vect3D _rotate;
    std::uint32_t _item_template_id = 0xFFFFFFFF;
    std::uint32_t _container_template_id = 0xFFFFFFFF;
    std::uint32_t _root_type = 0;
    std::uint8_t _position = 255;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- [KQ_PlacedSpaceItem] : Start ----------\n",
                       "---------- [KQ_PlacedSpaceItem] : End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section) && w(_code) && w(_player_id) && w(_item_id) && w(_container_id) &&
               w(_old_item_id) && w(_old_container_id) && w(_item_number) && w(_item_template_id) &&
               w(_container_template_id) && w(_root_type) && w(_coord) && w(_rotate) && w(_position);
    }
    void DumpFields(record::Dumper& d) const;
};

// An item picked up from space into a player's container, or the notice of it.
struct KQ_PickupSpaceItem : RecordOf<KQ_PickupSpaceItem> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint64_t _item_id = 0;
    std::uint64_t _player_container_id = 0;
    std::uint64_t _space_container_id = 0;
    std::uint64_t _root_space_container_id = 0;
    std::uint64_t _old_item_id = 0;
    std::uint64_t _item_number = 1;
    std::uint32_t _item_template_id = 0xFFFFFFFF;
    std::uint32_t _player_container_template_id = 0xFFFFFFFF;
    std::uint32_t _root_type = 0;
    std::uint8_t _position = 255;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- [KQ_PickupSpaceItem] : Start ----------\n",
                       "---------- [KQ_PickupSpaceItem] : End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section) && w(_code) && w(_player_id) && w(_item_id) && w(_player_container_id) &&
               w(_space_container_id) && w(_root_space_container_id) && w(_old_item_id) && w(_item_number) &&
               w(_item_template_id) && w(_player_container_template_id) && w(_root_type) && w(_position);
    }
    void DumpFields(record::Dumper& d) const;
};

// A request for the items in space inside a sphere; the sender fills radius and scale.
struct KQ_SpaceSearchSphere : RecordOf<KQ_SpaceSearchSphere> {
    Vect3DB Center;
    float Radius = 0;
    std::uint32_t ScaleID = 0;

    static constexpr record::DumpFrame kDump =
        record::Banner("------------------ KQ_SpaceSearchSphere ------------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(Center) && w(Radius, "Radius    : %f\n") && w(ScaleID, "ScaleID   : %d\n");
    }
};

// Hands a machine lying in space to a new owner.
struct KQ_SpaceChangeOwner : RecordOf<KQ_SpaceChangeOwner> {
    std::uint32_t OwnerPlayerID = 0xFFFFFFFF;
    std::uint32_t NewOwnerPlayerID = 0xFFFFFFFF;
    std::uint32_t TemplateID = 0xFFFFFFFF;
    std::uint64_t ItemID = 0;
    std::uint32_t Option = 0;

    static constexpr record::DumpFrame kDump =
        record::Banner("------------------ KQ_SpaceChangeOwner ------------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(OwnerPlayerID, "OwnerPlayerID    :  %d\n") &&
               w(NewOwnerPlayerID, "NewOwnerPlayerID :  %d\n") && w(TemplateID, "TemplateID       :  %d\n") &&
               w(ItemID, "ItemID           :  %I64d\n") && w(Option, "Option           :  %d\n");
    }
};

// The short answer to an owner change; the same stream form as KQ_MineData.
struct KQ_SpaceResult : RecordOf<KQ_SpaceResult> {
    std::uint32_t Section = 0;
    std::uint32_t Code = 0;
    std::uint32_t Option = 0;

    static constexpr record::DumpFrame kDump =
        record::Banner("------------------ KQ_SpaceResult ------------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteU32Triple, ReadU32Triple, Section, Code, Option) &&
               w.Line("GetSection :  %d\n", Section) && w.Line("GetCode    :  %d\n", Code) &&
               w.Line("Option     :  %d\n", Option);
    }
};

// An excavation at a mining block and the items it yields.
struct KQ_ExcavationItem : RecordOf<KQ_ExcavationItem> {
    std::uint16_t _section = 0;
    std::uint16_t _code = 0;
    std::uint32_t _playerID = 0xFFFFFFFF;
    std::uint16_t _clusterID = 0xFFFF;
    std::uint32_t _blockID = 0xFFFFFFFF;
    std::uint64_t _vehicleID = 0;
    std::uint32_t _vehicle_templateID = 0xFFFFFFFF;
    std::uint64_t _equip_id = 0;
    std::uint8_t _decrease_weapon_durability = 0;
    std::vector<KQ_ItemIDCount> _item_list;

    void SetSection(std::uint16_t section) { _section = section; }
    void SetClusterID(std::uint16_t cluster) { _clusterID = cluster; }
    void SetVehicleID(std::uint64_t vehicle) { _vehicleID = vehicle; }
    // Templates are 32-bit; only the low word of the argument is kept.
    void SetVehicleTemplateID(std::uint64_t templateId) {
        _vehicle_templateID = static_cast<std::uint32_t>(templateId);
    }
    void SetEquipID(std::uint64_t equip) { _equip_id = equip; }
    std::uint64_t GetVehicleID() const { return _vehicleID; }
    std::uint8_t GetDecreaseWeaponDurability() const { return _decrease_weapon_durability; }
    std::vector<KQ_ItemIDCount>& GetItemList() { return _item_list; }
    const std::vector<KQ_ItemIDCount>& GetItemList() const { return _item_list; }
    std::uint32_t GetItemListSize() const { return static_cast<std::uint32_t>(_item_list.size()); }
    // Copies entry `index` into the outs and answers 1; beyond the list answers 0 and leaves them alone.
    int GetItem(std::uint32_t index, std::uint64_t& itemId, std::uint32_t& templateId, std::int64_t& count,
                std::uint32_t& status) const;

    static constexpr record::DumpFrame kDump =
        record::Framed("---------- [KQ_ExcavationItem] Start ----------\n",
                       "---------- [KQ_ExcavationItem] End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_section, " > _section                       : %u\n") &&
               w(_code, " > _code                          : %u\n") &&
               w(_playerID, " > _playerID                      : %u\n") &&
               w(_clusterID, " > _clusterID                     : %u\n") &&
               w(_blockID, " > _blockID                       : %u\n") &&
               w(_vehicleID, " > _vehicleID                     : %I64u\n") &&
               w(_vehicle_templateID, " > _vehicle_templateID            : %u\n") &&
               w(_equip_id, " > _equip_id                      : %I64u\n") &&
               w(_decrease_weapon_durability, " > _decrease_weapon_durability    : %u\n") &&
               w(_item_list, record::Items{" > _item_list.size                : %u\n", nullptr});
    }
};

// One mineral of a mining block; the same stream form as KQ_SpaceResult.
struct KQ_MineData : RecordOf<KQ_MineData> {
    std::uint32_t _templateID = 0xFFFFFFFF;
    std::uint32_t _quantity = 0;
    std::uint32_t _last_succeed_time = 0;

    static constexpr record::DumpFrame kDump = record::Framed("---------- [KQ_MineData] Start ----------\n",
                                                              "---------- [KQ_MineData] End ----------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteU32Triple, ReadU32Triple, _templateID, _quantity, _last_succeed_time) &&
               w.Line(" > _templateID          : %u\n", _templateID) &&
               w.Line(" > _quantity            : %u\n", _quantity) &&
               w.Line(" > _last_succeed_time   : %u\n", _last_succeed_time);
    }
};

// The minerals of one mining block. Its dump title names KQ_MineData, like its elements'.
struct KQ_MineBlockData : RecordOf<KQ_MineBlockData> {
    std::uint32_t _block_id = 0xFFFFFFFF;
    std::vector<KQ_MineData> _mine_data_list;

    std::vector<KQ_MineData>& GetMineDataList() { return _mine_data_list; }
    const std::vector<KQ_MineData>& GetMineDataList() const { return _mine_data_list; }

    static constexpr record::DumpFrame kDump = KQ_MineData::kDump;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(_block_id, " > _block_id            : %u\n") &&
               w(_mine_data_list,
                 record::IndexedItems{" > _mine_data_list.size : %u\n", " >> _mine_data_list[%u]\n"});
    }
};

inline constexpr auto& WritePlacedSpaceItemFields = record::WriteFields<KQ_PlacedSpaceItem>;
inline constexpr auto& ReadPlacedSpaceItemFields = record::ReadFields<KQ_PlacedSpaceItem>;
inline constexpr auto& WritePickupSpaceItemFields = record::WriteFields<KQ_PickupSpaceItem>;
inline constexpr auto& ReadPickupSpaceItemFields = record::ReadFields<KQ_PickupSpaceItem>;
inline constexpr auto& WriteSpaceSearchSphereFields = record::WriteFields<KQ_SpaceSearchSphere>;
inline constexpr auto& ReadSpaceSearchSphereFields = record::ReadFields<KQ_SpaceSearchSphere>;
inline constexpr auto& WriteSpaceChangeOwnerFields = record::WriteFields<KQ_SpaceChangeOwner>;
inline constexpr auto& ReadSpaceChangeOwnerFields = record::ReadFields<KQ_SpaceChangeOwner>;
inline constexpr auto& WriteExcavationItemFields = record::WriteFields<KQ_ExcavationItem>;
inline constexpr auto& ReadExcavationItemFields = record::ReadFields<KQ_ExcavationItem>;
inline constexpr auto& WriteMineBlockDataFields = record::WriteFields<KQ_MineBlockData>;
inline constexpr auto& ReadMineBlockDataFields = record::ReadFields<KQ_MineBlockData>;
inline constexpr auto& ReadItemIDCountSequence = record::ReadFields<std::vector<KQ_ItemIDCount>>;
inline constexpr auto& ReadMineDataSequence = record::ReadFields<std::vector<KQ_MineData>>;
