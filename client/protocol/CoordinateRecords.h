#pragma once

#include <cstdint>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/LoginRecords.h"
#include "client/protocol/MessageRecord.h"
#include "client/protocol/VectorRecords.h"

// One item lying in space.
struct KQ_SpaceCoordItem : RecordOf<KQ_SpaceCoordItem> {
    std::uint64_t ItemID = 0;
    std::uint32_t TemplateID = 0xFFFFFFFF;
    Vect3DB Coord;
    Vect3D Rotate;
    std::int64_t ItemCount = 0;
    std::uint32_t PlayerID = 0xFFFFFFFF;
    KQ_Material Material;
    std::uint32_t ModTime = 0;
    std::int32_t Durability = 0;
    std::int32_t DurabilityMax = 0;
    std::uint32_t OwnerTimeLimit = 0;
    std::uint16_t SumCheck = 0;

    static constexpr record::DumpFrame kDump =
        record::Banner("------------ KQ_SpaceCoordItem ------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(ItemID) && w(TemplateID) && w(Coord) && w(Rotate) && w(ItemCount) && w(PlayerID) &&
               w(Material) && w(ModTime) && w(Durability) && w(DurabilityMax) && w(OwnerTimeLimit) &&
               w(SumCheck);
    }
    // The position comes first in the dump; Material is not printed.
    void DumpFields(record::Dumper& d) const {
        d.Line("Coord.X       = %d\n", Coord.x);
        d.Line("Coord.Y       = %d\n", Coord.y);
        d.Line("Coord.Z       = %d\n", Coord.z);
        d.Line("Rotate.X      = %d\n", Rotate.x);
        d.Line("Rotate.Y      = %d\n", Rotate.y);
        d.Line("Rotate.Z      = %d\n", Rotate.z);
        d(ItemID, "ItemID        = %I64d\n");
        d(TemplateID, "TemplateID    = %d\n");
        d(ItemCount, "ItemCount     = %I64d\n");
        d(PlayerID, "PlayerID      = %d\n");
        d(ModTime, "ModTime       = %d\n");
        d(Durability, "Durability    = %d\n");
        d(DurabilityMax, "DurabilityMax = %d\n");
        d(OwnerTimeLimit, "OwnerTimeLimit= %d\n");
        d(SumCheck, "SumCheck      = %u\n");
    }
};

// The items in space for one scale identifier.
struct KQ_ItemCoordDataList : RecordOf<KQ_ItemCoordDataList> {
    std::uint16_t code = 1;
    std::uint8_t _scale_id = 255;
    std::vector<KQ_SpaceCoordItem> _item_list;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_ItemCoordDataList]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(code, " > code           : %u\n") && w(_scale_id, " > _scale_id      : %u\n") &&
               w(_item_list, record::IndexedItems{" > _item_list : \n", "--[%d]--"});
    }
};

// A change of one item in space.
struct KQ_UpdateSpaceItem : RecordOf<KQ_UpdateSpaceItem> {
    std::uint32_t Section = 0xFFFFFFFF;
    KQ_SpaceCoordItem Item;
    std::uint32_t _TargetPlayerID = 0xFFFFFFFF;
    std::uint16_t _sp_attackID = 0xFFFF;
    std::uint8_t _scale_id = 0;

    static constexpr record::DumpFrame kDump =
        record::Banner("-------------- [KQ_UpdateSpaceItem] --------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(Section, "Section  : %d \n") && w(Item, "") &&
               w(_TargetPlayerID, "_TargetPlayerID  : %u \n") &&
               w(_sp_attackID, "_sp_attackID     : %u \n") && w(_scale_id, "_scale_id        : %u \n");
    }
};

// The lock control of an item in space and the request for a container's
// content list: one layout, told apart by the banner of their dumps.
template <const char* kBanner>
struct SpaceItemRequestRecord : RecordOf<SpaceItemRequestRecord<kBanner>> {
    std::uint16_t Section = 0;
    std::uint16_t Code = 0;
    std::uint64_t ItemID = 0;
    std::uint32_t TemplateID = 0;
    std::uint32_t PlayerID = 0;

    static constexpr record::DumpFrame kDump = record::Banner(kBanner);
    template <class Walk>
    bool Fields(Walk& w) {
        return w(Section, "Section    : %d \n") && w(Code, "Code       : %d \n") &&
               w(ItemID, "ItemID     : %I64d \n") && w(TemplateID, "TemplateID : %d \n") &&
               w(PlayerID, "PlayerID   : %d \n");
    }
};
inline constexpr char kSpaceItemLockControlBanner[] =
    "-------------- [KQ_SpaceItemLockControl] --------------\n";
inline constexpr char kRequestContainerItemListBanner[] =
    "-------------- [KQ_RequestContainerItemList] --------------\n";
using KQ_SpaceItemLockControl = SpaceItemRequestRecord<kSpaceItemLockControlBanner>;
using KQ_RequestContainerItemList = SpaceItemRequestRecord<kRequestContainerItemListBanner>;

// A container item with its content list.
struct KQ_ResultContainerItemList : RecordOf<KQ_ResultContainerItemList> {
    std::uint16_t Section = 0;
    std::uint16_t Code = 0;
    std::uint64_t ItemID = 0;
    std::uint32_t TemplateID = 0;
    std::vector<KQ_SpaceCoordItem> ItemList;

    static constexpr record::DumpFrame kDump =
        record::Banner("-------------- [KQ_ResultContainerItemList] --------------\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(Section, "Section    : %d \n") && w(Code, "Code       : %d \n") &&
               w(ItemID, "ItemID     : %I64d \n") && w(TemplateID, "TemplateID : %d \n") && w(ItemList);
    }
};

// One player's position and state.
struct KQ_PlayerCoordData : RecordOf<KQ_PlayerCoordData> {
    Vect3DB Coord;
    Vect3D Rotate;
    std::uint32_t _player_id = 0xFFFFFFFF;
    std::uint16_t _machine_id = 0xFFFF;
    std::uint16_t _cluster_id = 0xFFFF;
    std::uint32_t _vehicleID = 0xFFFFFFFF;
    std::uint32_t _vehicleTmpID = 0xFFFFFFFF;
    std::uint8_t Rank = 16;
    std::uint8_t KindOfPlayer = 19;
    std::uint16_t ActionState = 0;
    std::uint8_t PlayerState = 0;
    std::uint8_t Nationality = 0;
    std::uint32_t SumCheckOfEquip = 0;
    std::uint32_t TeamID = 0xFFFFFFFF;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_PlayerCoordData]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(Coord, " - ") && w(Rotate, " - ") && w(_player_id, " > _player_id : %u\n") &&
               w(_machine_id, " > _machine_id : %u\n") && w(_cluster_id, " > _cluster_id : %u\n") &&
               w(_vehicleID, " > _vehicleID    :%I64u\n") && w(_vehicleTmpID, " > _vehicleTmpID : %u\n") &&
               w(Rank, " >> Rank    : %u\n") && w(KindOfPlayer, " >> KindOfPlayer    : %u\n") &&
               w(ActionState, " >> ActionState     : %u\n") && w(PlayerState, " >> PlayerState     : %x\n") &&
               w(Nationality, " >> Nationality     : %x\n") &&
               w(SumCheckOfEquip, " >> SumCheck Of Equip    : %u\n") && w(TeamID, " >> TeamID        : %u\n");
    }
};

// The positions of several players; the list travels before optionInfo and PlayerCID.
struct KQ_PlayerCoordDataList : RecordOf<KQ_PlayerCoordDataList> {
    std::uint16_t code = 1;
    std::vector<KQ_PlayerCoordData> List;
    std::uint32_t optionInfo = 0;
    KQ_PlayerCID PlayerCID;

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_PlayerCoordDataList]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(code) && w(List) && w(optionInfo) && w(PlayerCID);
    }
    void DumpFields(record::Dumper& d) const {
        d(code, " code = %u\n");
        d.Text(" - ");
        d(optionInfo, "optionInfo  : %d\n");
        d(PlayerCID, "");
        d(List, record::IndexedItems{nullptr, "--[%d]--\n"});
    }
};

// A sphere around a player: what lies inside it is asked for or addressed.
struct KQ_SearchArea_Sphere : RecordOf<KQ_SearchArea_Sphere> {
    KQ_PlayerCID PlayerCID;
    Vect3DB Center;
    float radius = 0;

    KQ_SearchArea_Sphere() = default;
    KQ_SearchArea_Sphere(const KQ_PlayerCID& cid, const Vect3DB& center, float r)
        : PlayerCID(cid), Center(center), radius(r) {}

    static constexpr record::DumpFrame kDump = record::Bracket("[KQ_SearchArea_Sphere]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(PlayerCID, " - ") && w(Center, " - ") && w(radius, " >radius %f\n");
    }
};

// Where a player is.
struct KQ_Location : RecordOf<KQ_Location> {
    std::uint32_t PlayerID = 0xFFFFFFFF;
    std::uint16_t ClusterID = 0xFFFF;
    Vect3DB Coord;
    Vect3D Rotate;

    Vect3DB& GetCoord() { return Coord; }
    std::uint16_t GetClusterID() const { return ClusterID; }

    static constexpr record::DumpFrame kDump =
        record::Framed(">>>>> [KQ_Location Dump]\n", "<<<<< [KQ_Location Dump]\n");
    template <class Walk>
    bool Fields(Walk& w) {
        return w(PlayerID, " >> PlayerID = %u\n") && w(ClusterID, " >> ClusterID = %u\n") &&
               w(Coord, " >> Coord\n") && w(Rotate, " >> Rotate\n");
    }
};

inline constexpr auto& WriteSpaceCoordItemFields = record::WriteFields<KQ_SpaceCoordItem>;
inline constexpr auto& ReadSpaceCoordItemFields = record::ReadFields<KQ_SpaceCoordItem>;
inline constexpr auto& WriteSearchArea_SphereFields = record::WriteFields<KQ_SearchArea_Sphere>;
inline constexpr auto& ReadSearchArea_SphereFields = record::ReadFields<KQ_SearchArea_Sphere>;
inline constexpr auto& WriteLocationFields = record::WriteFields<KQ_Location>;
inline constexpr auto& ReadLocationFields = record::ReadFields<KQ_Location>;
template <const char* kBanner>
bool WriteRequestContainerItemListFields(serializer& out, const SpaceItemRequestRecord<kBanner>& r) {
    return record::WriteFields(out, r);
}
template <const char* kBanner>
bool ReadRequestContainerItemListFields(serializer& in, SpaceItemRequestRecord<kBanner>& r) {
    return record::ReadFields(in, r);
}
