/*
 * Checks the wire bytes, read-back and printed dumps of the records for placing, picking up,
 * searching, changing owner and mining. Filler functions give the fields distinct numbers, so two
 * swapped fields show up as a wrong byte or a wrong dump line. The byte tests compare
 * SerializedBytes with a hand-built list and mostly go on to a round trip, while CapturedDump
 * turns printed text into a string. Integers travel high byte first, and a list starts with a
 * count byte, which is 0x80 plus the count for the short lists used here. Each test builds its own
 * records, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include "client/protocol/SpacePlacementRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

// The values 1 to 18 follow the order in which the fields are written, not the order in which Dump
// prints them, so the expected bytes can be read as a plain count upward. The negative -14 and -17
// make the sign visible in a four-byte and a two-byte field.
KQ_PlacedSpaceItem NumberedPlacedItem() {
    KQ_PlacedSpaceItem item;
    item._section = 1;
    item._code = 2;
    item._player_id = 3;
    item._item_id = 4;
    item._container_id = 5;
    item._old_item_id = 6;
    item._old_container_id = 7;
    item._item_number = 8;
    item._item_template_id = 9;
    item._container_template_id = 10;
    item._root_type = 11;
    item._coord.x = 12;
    item._coord.y = 13;
    item._coord.z = -14;
    item._rotate.x = 15;
    item._rotate.y = 16;
    item._rotate.z = -17;
    item._position = 18;
    return item;
}

// Numbered 1 to 13 in written order. The byte test builds its middle part with a loop over 4 to 9,
// which works only while the six eight-byte fields keep these consecutive values.
KQ_PickupSpaceItem NumberedPickupItem() {
    KQ_PickupSpaceItem item;
    item._section = 1;
    item._code = 2;
    item._player_id = 3;
    item._item_id = 4;
    item._player_container_id = 5;
    item._space_container_id = 6;
    item._root_space_container_id = 7;
    item._old_item_id = 8;
    item._item_number = 9;
    item._item_template_id = 10;
    item._player_container_template_id = 11;
    item._root_type = 12;
    item._position = 13;
    return item;
}

// Center.y is negative to cover the sign, and 1.5 is a fraction that a float holds exactly, so the
// expected radius bytes need no tolerance.
KQ_SpaceSearchSphere FilledSearchSphere() {
    KQ_SpaceSearchSphere sphere;
    sphere.Center.x = 1;
    sphere.Center.y = -1;
    sphere.Center.z = 2;
    sphere.Radius = 1.5f;
    sphere.ScaleID = 3;
    return sphere;
}

// Code has four different bytes, so a wrong byte order cannot pass. Option has all its bits set,
// which the dump prints as -1.
KQ_SpaceResult FilledSpaceResult() {
    KQ_SpaceResult result;
    result.Section = 1;
    result.Code = 0x02030405;
    result.Option = 0xFFFFFFFF;
    return result;
}

TEST(SpacePlacementRecords, PlacedItemWritesTemplatesBeforeCoordinateAndRotation) {
    // Pins the defaults as well as the layout: 2 + 2 for section and code, 4 for the player, 5 × 8
    // for the ids and the item number, 3 × 4 for the two templates and the root type, 12 for the
    // coordinate, 6 for the rotation and 1 for the position make 79. Unset player and template ids
    // are all ones, unset item and container ids are zero, and the item number starts at 1.
    const Bytes defaults = SerializedBytes(KQ_PlacedSpaceItem());
    EXPECT_EQ(defaults.size(), 79u);
    EXPECT_EQ(defaults, Concat({Repeat(0, 4), Repeat(0xFF, 4), Repeat(0, 32), Repeat(0, 7), B({1}),
                                Repeat(0xFF, 8), Repeat(0, 4), Repeat(0, 18), B({0xFF})}));

    const KQ_PlacedSpaceItem item = NumberedPlacedItem();
    // A coordinate takes four bytes per axis and a rotation two, so -14 ends as FF FF FF F2 and
    // -17 as FF EF.
    EXPECT_EQ(SerializedBytes(item), Concat({B({0, 1, 0, 2, 0, 0, 0, 3}), Repeat(0, 7), B({4}), Repeat(0, 7),
                                             B({5}), Repeat(0, 7), B({6}), Repeat(0, 7), B({7}), Repeat(0, 7),
                                             B({8}), B({0, 0, 0, 9, 0, 0, 0, 10, 0, 0, 0, 11}),
                                             B({0, 0, 0, 12, 0, 0, 0, 13, 0xFF, 0xFF, 0xFF, 0xF2}),
                                             B({0, 15, 0, 16, 0xFF, 0xEF}), B({18})}));
    ExpectRoundTrip(item, KQ_PlacedSpaceItem());
}

TEST(SpacePlacementRecords, PickupItemInTableOrder) {
    // The 40 zero bytes are five unset eight-byte ids, and the item number after them defaults to
    // 1. The eight FF bytes are the two template ids, and the position defaults to 0xFF.
    EXPECT_EQ(SerializedBytes(KQ_PickupSpaceItem()),
              Concat({Repeat(0, 4), Repeat(0xFF, 4), Repeat(0, 40), Repeat(0, 7), B({1}), Repeat(0xFF, 8),
                      Repeat(0, 4), B({0xFF})}));

    KQ_PickupSpaceItem item = NumberedPickupItem();
    // An id with eight different bytes replaces the small number, so the round trip also covers
    // the upper half of the field. The byte comparison below uses a fresh item and isn't affected.
    item._player_container_id = 0x0102030405060708;
    ExpectRoundTrip(item, KQ_PickupSpaceItem());

    Bytes expected = B({0, 1, 0, 2, 0, 0, 0, 3});
    // Each pass appends one eight-byte field: 4 gives seven zero bytes and then a 4. The last
    // pass, 9, is the item number, which directly follows the old item id.
    for (int id = 4; id <= 9; ++id) expected = Concat({expected, Repeat(0, 7), B({id})});
    expected = Concat({expected, B({0, 0, 0, 10, 0, 0, 0, 11, 0, 0, 0, 12, 13})});
    EXPECT_EQ(SerializedBytes(NumberedPickupItem()), expected);
}

TEST(SpacePlacementRecords, SearchSphereIsTwentyBytesWithABigEndianRadius) {
    const KQ_SpaceSearchSphere sphere = FilledSearchSphere();
    // Three coordinates, the radius and the scale id take four bytes each, 5 × 4 = 20. The float
    // goes out as its IEEE bit pattern, so 1.5f becomes 3F C0 00 00.
    EXPECT_EQ(SerializedBytes(sphere),
              B({0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2, 0x3F, 0xC0, 0, 0, 0, 0, 0, 3}));
    ExpectRoundTrip(sphere, KQ_SpaceSearchSphere());
}

TEST(SpacePlacementRecords, ChangeOwnerInTableOrder) {
    KQ_SpaceChangeOwner change;
    change.OwnerPlayerID = 1;
    change.NewOwnerPlayerID = 2;
    change.TemplateID = 3;
    change.ItemID = 4;
    change.Option = 5;
    // ItemID is the one eight-byte field here, which gives 4 + 4 + 4 + 8 + 4 = 24. The seven zeros
    // are its upper bytes, and the literal after them holds its last byte followed by Option.
    EXPECT_EQ(SerializedBytes(change),
              Concat({B({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3}), Repeat(0, 7), B({4, 0, 0, 0, 5})}));
    ExpectRoundTrip(change, KQ_SpaceChangeOwner());
}

TEST(SpacePlacementRecords, SpaceResultAndMineDataShareOneStreamForm) {
    const KQ_SpaceResult result = FilledSpaceResult();
    KQ_MineData mine;
    mine._templateID = 1;
    mine._quantity = 0x02030405;
    mine._last_succeed_time = 0xFFFFFFFF;
    // Both records are three four-byte integers with no tag or length in front, so nothing in the
    // bytes tells them apart. A reader has to know beforehand which of the two it expects.
    const Bytes expected = B({0, 0, 0, 1, 2, 3, 4, 5, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(SerializedBytes(result), expected);
    EXPECT_EQ(SerializedBytes(mine), expected);

    // Because the two forms are equal, this also shows a mine record read from what a space result
    // writes: Code arrives as the quantity and Option as the last success time.
    serialbuffer in(expected);
    KQ_MineData read;
    ASSERT_TRUE(read.Deserialize(in));
    EXPECT_EQ(read._quantity, 0x02030405u);
    EXPECT_EQ(read._last_succeed_time, 0xFFFFFFFFu);
}

TEST(SpacePlacementRecords, ExcavationSettersAndItemLookUp) {
    KQ_ExcavationItem dig;
    dig.SetSection(1);
    dig.SetClusterID(2);
    dig.SetVehicleID(0x0102030405060708);
    // The setter takes a wider value than the field can hold: 0x100000002 loses its upper word and
    // is stored as 2. A template id that needs more than 32 bits can't be read back.
    dig.SetVehicleTemplateID(0x100000002);
    dig.SetEquipID(5);
    EXPECT_EQ(dig.GetVehicleID(), 0x0102030405060708u);
    EXPECT_EQ(dig._vehicle_templateID, 2u) << "only the low word of the template is kept";

    KQ_ItemIDCount yielded;
    yielded._item_id = 6;
    yielded._template_id = 7;
    yielded._count = -8;
    yielded._status = 9;
    // GetItemList hands out the record's own list, so an item pushed here is seen by
    // GetItemListSize, GetItem and the serialiser.
    dig.GetItemList().push_back(yielded);
    EXPECT_EQ(dig.GetItemListSize(), 1u);

    std::uint64_t id = 100;
    std::uint32_t templateId = 101;
    std::int64_t count = 102;
    std::uint32_t status = 103;
    // One past the end and the largest 32-bit index both return 0 and leave the four outputs
    // alone, which is why these start at 100 to 103 and not at zero. Callers must test the return
    // value before they use the outputs.
    EXPECT_EQ(dig.GetItem(1, id, templateId, count, status), 0);
    EXPECT_EQ(dig.GetItem(0xFFFFFFFF, id, templateId, count, status), 0);
    EXPECT_EQ(id, 100u);
    EXPECT_EQ(templateId, 101u);
    EXPECT_EQ(count, 102);
    EXPECT_EQ(status, 103u);
    EXPECT_EQ(dig.GetItem(0, id, templateId, count, status), 1);
    EXPECT_EQ(id, 6u);
    EXPECT_EQ(templateId, 7u);
    EXPECT_EQ(count, -8);
    EXPECT_EQ(status, 9u);

    // The code, player and block were never set, so they go out as 0 and as FF bytes around
    // cluster id 2. After equipment id 5 comes one byte for _decrease_weapon_durability, here 0,
    // and then 0x81, the count byte for a single item.
    EXPECT_EQ(SerializedBytes(dig),
              Concat({B({0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF}),
                      B({1, 2, 3, 4, 5, 6, 7, 8}), B({0, 0, 0, 2}), Repeat(0, 7), B({5, 0, 0x81}),
                      SerializedBytes(yielded)}));
    ExpectRoundTrip(dig, KQ_ExcavationItem());
}

TEST(SpacePlacementRecords, SequenceReadersEmptyTheListAndKeepWholeElementsBeforeAFailure) {
    KQ_MineData first;
    first._templateID = 1;
    // The count byte promises three records, but the body holds two whole ones and 2 of the 12
    // bytes of the third. The reader reports failure and still leaves the two it completed, so a
    // false result doesn't mean an empty list.
    serialbuffer mines(
        Concat({B({0x83}), SerializedBytes(first), SerializedBytes(KQ_MineData()), B({0, 0})}));
    // Starts with four elements, so the final size of 2 proves that the old content was dropped
    // rather than added to or partly overwritten.
    std::vector<KQ_MineData> mineList(4);
    serializer s;
    s.BeginRead(mines);
    EXPECT_FALSE(ReadMineDataSequence(s, mineList));
    ASSERT_EQ(mineList.size(), 2u);
    EXPECT_EQ(mineList[0]._templateID, 1u);
    EXPECT_EQ(mineList[1]._templateID, 0xFFFFFFFFu);

    KQ_ItemIDCount item;
    item._count = 3;
    // The count says two, but just one whole item and ten bytes of the next follow. The half-read
    // item must not appear in the list, and the three elements present before the call must be
    // gone.
    serialbuffer items(Concat({B({0x82}), SerializedBytes(item), Repeat(0, 10)}));
    std::vector<KQ_ItemIDCount> itemList(3);
    serializer t;
    t.BeginRead(items);
    EXPECT_FALSE(ReadItemIDCountSequence(t, itemList));
    ASSERT_EQ(itemList.size(), 1u);
    EXPECT_EQ(itemList[0]._count, 3);
}

TEST(SpacePlacementRecords, MineBlockRoundTrip) {
    KQ_MineBlockData block;
    block._block_id = 5;
    // Resizing creates default records, with a template id of all ones and zero in the other two
    // fields. The FF groups in the expected bytes come from there.
    block.GetMineDataList().resize(2);
    block.GetMineDataList()[1]._quantity = 9;
    // Four bytes of block id, one count byte and two mine records of 12 bytes.
    EXPECT_EQ(SerializedBytes(block).size(), 4u + 1u + 24u);
    EXPECT_EQ(SerializedBytes(block), Concat({B({0, 0, 0, 5, 0x82}), Repeat(0xFF, 4), Repeat(0, 8),
                                              Repeat(0xFF, 4), B({0, 0, 0, 9}), Repeat(0, 4)}));
    ExpectRoundTrip(block, KQ_MineBlockData());
}

TEST(SpacePlacementRecords, PlacedAndPickupDumpsFollowTheirOwnOrder) {
    // The dump prints both template ids straight after the item id, so the values run 4, 9, 10, 5,
    // whereas the bytes hold the templates after the item number. A change to one order must not
    // be carried over to the other.
    EXPECT_EQ(CapturedDump([] { NumberedPlacedItem().Dump(); }),
              "---------- [KQ_PlacedSpaceItem] : Start ----------\n"
              " > _section                   : 1\n"
              " > _code                      : 2\n"
              " > _player_id                 : 3\n"
              " > _item_id                   : 4\n"
              " > _item_template_id          : 9\n"
              " > _container_template_id     : 10\n"
              " > _container_id              : 5\n"
              " > _old_item_id               : 6\n"
              " > _old_container_id          : 7\n"
              " > _item_number               : 8\n"
              " > _root_type                 : 11\n"
              " > _coord\n"
              "[Vect3D]\n"
              " >x,y,z : 12, 13, -14\n"
              " > _rotate\n"
              "[Vect3D]\n"
              " >x,y,z : 15, 16, -17\n"
              " > _position                   : 18\n"
              "---------- [KQ_PlacedSpaceItem] : End ----------\n");

    // Here each template id follows the id it belongs to: item 4 with template 10, then player
    // container 5 with template 11.
    EXPECT_EQ(CapturedDump([] { NumberedPickupItem().Dump(); }),
              "---------- [KQ_PickupSpaceItem] : Start ----------\n"
              " > _section                       : 1\n"
              " > _code                          : 2\n"
              " > _player_id                     : 3\n"
              " > _item_id                       : 4\n"
              " > _item_template_id              : 10\n"
              " > _player_container_id           : 5\n"
              " > _player_container_template_id  : 11\n"
              " > _space_container_id            : 6\n"
              " > _root_space_container_id       : 7\n"
              " > _old_item_id                   : 8\n"
              " > _item_number                   : 9\n"
              " > _root_type                     : 12\n"
              " > _position                      : 13\n"
              "---------- [KQ_PickupSpaceItem] : End ----------\n");
}

TEST(SpacePlacementRecords, BannerDumps) {
    // Center is not part of this dump, and the radius is printed with six decimals.
    EXPECT_EQ(CapturedDump([] { FilledSearchSphere().Dump(); }),
              "------------------ KQ_SpaceSearchSphere ------------------\n"
              "Radius    : 1.500000\n"
              "ScaleID   : 3\n"
              "------------------ KQ_SpaceSearchSphere ------------------\n");

    KQ_SpaceChangeOwner change;
    // This dump prints ids as signed numbers: the value set here shows as -2, and the unset 32-bit
    // ids show as -1.
    change.ItemID = 0xFFFFFFFFFFFFFFFE;
    EXPECT_EQ(CapturedDump([&] { change.Dump(); }),
              "------------------ KQ_SpaceChangeOwner ------------------\n"
              "OwnerPlayerID    :  -1\n"
              "NewOwnerPlayerID :  -1\n"
              "TemplateID       :  -1\n"
              "ItemID           :  -2\n"
              "Option           :  0\n"
              "------------------ KQ_SpaceChangeOwner ------------------\n");

    // 0x02030405 is 33752069 in decimal.
    EXPECT_EQ(CapturedDump([] { FilledSpaceResult().Dump(); }),
              "------------------ KQ_SpaceResult ------------------\n"
              "GetSection :  1\n"
              "GetCode    :  33752069\n"
              "Option     :  -1\n"
              "------------------ KQ_SpaceResult ------------------\n");
}

TEST(SpacePlacementRecords, MiningDumps) {
    KQ_ExcavationItem dig;
    dig.SetSection(1);
    dig.SetClusterID(2);
    dig.SetVehicleID(3);
    dig.SetVehicleTemplateID(4);
    dig.SetEquipID(5);
    dig._decrease_weapon_durability = 6;
    KQ_ItemIDCount yielded;
    yielded._item_id = 7;
    yielded._template_id = 8;
    yielded._count = -9;
    yielded._status = 10;
    dig._item_list = {yielded};
    // Unlike the change-owner dump, this one prints unset ids unsigned, as 4294967295. The list
    // size comes first, then each item's own dump.
    EXPECT_EQ(CapturedDump([&] { dig.Dump(); }),
              "---------- [KQ_ExcavationItem] Start ----------\n"
              " > _section                       : 1\n"
              " > _code                          : 0\n"
              " > _playerID                      : 4294967295\n"
              " > _clusterID                     : 2\n"
              " > _blockID                       : 4294967295\n"
              " > _vehicleID                     : 3\n"
              " > _vehicle_templateID            : 4\n"
              " > _equip_id                      : 5\n"
              " > _decrease_weapon_durability    : 6\n"
              " > _item_list.size                : 1\n"
              "------------- KQ_ItemIDCount begin -------------\n"
              " > _item_id       : 7\n"
              " > _template_id   : 8\n"
              " > _count         : -9\n"
              " > _status        : 10\n"
              "------------- KQ_ItemIDCount end -------------\n"
              "---------- [KQ_ExcavationItem] End ----------\n");

    KQ_MineBlockData block;
    block._block_id = 5;
    block._mine_data_list.resize(2);
    block._mine_data_list[0]._templateID = 1;
    block._mine_data_list[0]._quantity = 2;
    block._mine_data_list[0]._last_succeed_time = 3;
    const std::string mineDefault =
        "---------- [KQ_MineData] Start ----------\n"
        " > _templateID          : 4294967295\n"
        " > _quantity            : 0\n"
        " > _last_succeed_time   : 0\n"
        "---------- [KQ_MineData] End ----------\n";
    // Each element is announced by its index and then dumps itself. Element 1 was left as resize
    // made it, so its text is the default one in mineDefault.
    EXPECT_EQ(CapturedDump([&] { block.Dump(); }),
              "---------- [KQ_MineData] Start ----------\n"
              " > _block_id            : 5\n"
              " > _mine_data_list.size : 2\n"
              " >> _mine_data_list[0]\n"
              "---------- [KQ_MineData] Start ----------\n"
              " > _templateID          : 1\n"
              " > _quantity            : 2\n"
              " > _last_succeed_time   : 3\n"
              "---------- [KQ_MineData] End ----------\n"
              " >> _mine_data_list[1]\n" +
                  mineDefault + "---------- [KQ_MineData] End ----------\n");
}

}  // namespace
