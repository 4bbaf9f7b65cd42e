#include <gtest/gtest.h>

#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

KQ_SpaceCoordItem FilledItem(std::uint64_t id) {
    KQ_SpaceCoordItem item;
    item.ItemID = id;
    item.TemplateID = 20001;
    item.Coord.x = -1;
    item.Coord.y = 2;
    item.Coord.z = 3;
    item.Rotate.x = 4;
    item.Rotate.y = 5;
    item.Rotate.z = 6;
    item.ItemCount = 7;
    item.PlayerID = 8;
    item.Material._Attribute = {1, 2};
    item.ModTime = 9;
    item.Durability = -10;
    item.DurabilityMax = 11;
    item.OwnerTimeLimit = 12;
    item.SumCheck = 13;
    return item;
}

KQ_PlayerCoordData FilledPlayer(std::uint32_t id) {
    KQ_PlayerCoordData player;
    player.Coord.x = 100;
    player.Rotate.z = -1;
    player._player_id = id;
    player._vehicleID = 0xFFFFFFFE;
    player.PlayerState = 0xA;
    player.TeamID = 4;
    return player;
}

KQ_RequestContainerItemList FilledContainerListRequest() {
    KQ_RequestContainerItemList request;
    request.Section = 1;
    request.Code = 3;
    request.ItemID = 0x123456789;
    request.TemplateID = 10003;
    request.PlayerID = 42;
    return request;
}

TEST(SpaceCoordItem, DefaultBytes) {
    const Bytes bytes = SerializedBytes(KQ_SpaceCoordItem());
    EXPECT_EQ(bytes, Concat({Repeat(0, 8), Repeat(0xFF, 4), Repeat(0, 12 + 6 + 8), Repeat(0xFF, 4), B({0x80}),
                             Repeat(0, 4 * 4 + 2)}));
    EXPECT_EQ(bytes.size(), 60u + 1u);
}

TEST(Vect3DF, ThreeDoublesBigEndian) {
    Vect3DF v;
    v.x = 1.0;
    v.y = -2.5;
    v.z = 0.0;
    EXPECT_EQ(SerializedBytes(v),
              Concat({B({0x3F, 0xF0}), Repeat(0, 6), B({0xC0, 0x04}), Repeat(0, 6), Repeat(0, 8)}));
    ExpectRoundTrip(v, Vect3DF());
}

TEST(CoordinateRecords, RoundTrips) {
    ExpectRoundTrip(FilledItem(1), KQ_SpaceCoordItem());

    KQ_ItemCoordDataList items;
    items._scale_id = 3;
    items._item_list = {FilledItem(1), FilledItem(2)};
    ExpectRoundTrip(items, KQ_ItemCoordDataList());

    KQ_UpdateSpaceItem update;
    update.Section = 2;
    update.Item = FilledItem(5);
    update._scale_id = 1;
    ExpectRoundTrip(update, KQ_UpdateSpaceItem());

    const KQ_RequestContainerItemList request = FilledContainerListRequest();
    EXPECT_EQ(SerializedBytes(request),
              B({0, 1, 0, 3, 0, 0, 0, 1, 0x23, 0x45, 0x67, 0x89, 0, 0, 0x27, 0x13, 0, 0, 0, 42}));
    ExpectRoundTrip(request, KQ_RequestContainerItemList());

    KQ_ResultContainerItemList result;
    result.ItemList = {FilledItem(3)};
    ExpectRoundTrip(result, KQ_ResultContainerItemList());

    KQ_PlayerCoordDataList players;
    players.List = {FilledPlayer(1)};
    players.optionInfo = 5;
    players.PlayerCID = KQ_PlayerCID(1, 2, KQ_Cluster(3, 4, 5));
    ExpectRoundTrip(players, KQ_PlayerCoordDataList());

    ExpectRoundTrip(KQ_SearchArea_Sphere(KQ_PlayerCID(1, 2, KQ_Cluster()), Vect3DB(), 25.5f),
                    KQ_SearchArea_Sphere());
}

TEST(PlayerCoordDataList, ListTravelsBeforeOptionInfoAndIdentity) {
    KQ_PlayerCoordDataList players;
    players.List = {FilledPlayer(1), FilledPlayer(2)};
    players.optionInfo = 0x01020304;
    const Bytes bytes = SerializedBytes(players);
    ASSERT_EQ(bytes.size(), 2 + 1 + 2 * 48 + 4 + 16u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 3), B({0, 1, 0x82}));
    EXPECT_EQ(Bytes(bytes.begin() + 3, bytes.begin() + 3 + 48), SerializedBytes(FilledPlayer(1)));
    EXPECT_EQ(Bytes(bytes.end() - 20, bytes.end()), Concat({B({1, 2, 3, 4}), Repeat(0xFF, 16)}));
}

TEST(CoordinateRecords, ListReadsReplaceOrKeepWhatWasRead) {
    KQ_ItemCoordDataList items;
    items._item_list = {FilledItem(1), FilledItem(2), FilledItem(3)};
    KQ_ItemCoordDataList oneItem;
    oneItem._item_list = {FilledItem(9)};
    serialbuffer replacement;
    ASSERT_TRUE(oneItem.Serialize(replacement));
    ASSERT_TRUE(items.Deserialize(replacement));
    ASSERT_EQ(items._item_list.size(), 1u);
    EXPECT_EQ(items._item_list[0].ItemID, 9u);

    // The count says three; the data ends inside the second element.
    KQ_ResultContainerItemList result;
    result.ItemList = {FilledItem(1), FilledItem(2), FilledItem(3)};
    const Bytes full = SerializedBytes(result);
    const std::size_t elementBytes = SerializedBytes(FilledItem(1)).size();
    serialbuffer cut(Bytes(full.begin(), full.end() - elementBytes - elementBytes / 2));
    KQ_ResultContainerItemList read;
    read.ItemList = {FilledItem(7), FilledItem(7), FilledItem(7), FilledItem(7)};
    EXPECT_FALSE(read.Deserialize(cut));
    ASSERT_EQ(read.ItemList.size(), 1u);
    EXPECT_EQ(read.ItemList[0].ItemID, 1u);
}

TEST(CoordinateRecords, LocationAccessors) {
    KQ_Location location;
    location.ClusterID = 12;
    location.GetCoord().y = 5;
    EXPECT_EQ(location.Coord.y, 5);
    EXPECT_EQ(location.GetClusterID(), 12);
}

// Dumps that print a record's own title in a shared layout, or nested records inline.
TEST(CoordinateRecords, TitledAndNestedDumps) {
    // All-ones ids print as -1.
    KQ_RequestContainerItemList request = FilledContainerListRequest();
    request.ItemID = 0xFFFFFFFFFFFFFFFF;
    request.PlayerID = 0xFFFFFFFF;

    KQ_ResultContainerItemList result;
    result.Section = 1;
    result.ItemID = 5;
    result.TemplateID = 20001;
    result.ItemList = {FilledItem(1)};

    KQ_SearchArea_Sphere sphere(KQ_PlayerCID(7, 8, KQ_Cluster(1, 2, 3)), Vect3DB(), 12.25f);
    sphere.Center.x = -4;
    sphere.Center.z = 9;

    struct Case {
        const MessageRecord* record;
        const char* expected;
    };
    const Case cases[] = {
        {&request,
         "-------------- [KQ_RequestContainerItemList] --------------\n"
         "Section    : 1 \n"
         "Code       : 3 \n"
         "ItemID     : -1 \n"
         "TemplateID : 10003 \n"
         "PlayerID   : -1 \n"
         "-------------- [KQ_RequestContainerItemList] --------------\n"},
        {&result,
         "-------------- [KQ_ResultContainerItemList] --------------\n"
         "Section    : 1 \n"
         "Code       : 0 \n"
         "ItemID     : 5 \n"
         "TemplateID : 20001 \n"
         "-------------- [KQ_ResultContainerItemList] --------------\n"},
        {&sphere,
         "[KQ_SearchArea_Sphere]\n"
         " - >>>>>[KQ_PlayerCID]\n"
         " >> userID         : 0x8\n"
         " >> playerID       : 0x7\n"
         " >> clusterID      : 1\n"
         " >> machineID      : 2\n"
         " >> socketID       : 3\n"
         "<<<<<[KQ_PlayerCID]\n"
         " - [Vect3D]\n"
         " >x,y,z : -4, 0, 9\n"
         " >radius 12.250000\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(CapturedDump([&] { c.record->Dump(); }), c.expected);
}

TEST(CoordinateRecords, Dumps) {
    EXPECT_EQ(CapturedDump([] { FilledItem(0xFFFFFFFFFFFFFFFF).Dump(); }),
              "------------ KQ_SpaceCoordItem ------------\n"
              "Coord.X       = -1\n"
              "Coord.Y       = 2\n"
              "Coord.Z       = 3\n"
              "Rotate.X      = 4\n"
              "Rotate.Y      = 5\n"
              "Rotate.Z      = 6\n"
              "ItemID        = -1\n"
              "TemplateID    = 20001\n"
              "ItemCount     = 7\n"
              "PlayerID      = 8\n"
              "ModTime       = 9\n"
              "Durability    = -10\n"
              "DurabilityMax = 11\n"
              "OwnerTimeLimit= 12\n"
              "SumCheck      = 13\n"
              "------------ KQ_SpaceCoordItem ------------\n");

    KQ_UpdateSpaceItem update;
    update.Item = KQ_SpaceCoordItem();
    const std::string updateDump = CapturedDump([&] { update.Dump(); });
    EXPECT_EQ(updateDump.substr(0, 70),
              "-------------- [KQ_UpdateSpaceItem] --------------\n"
              "Section  : -1 \n"
              "----");
    EXPECT_NE(updateDump.find("SumCheck      = 0\n"
                              "------------ KQ_SpaceCoordItem ------------\n"
                              "_TargetPlayerID  : 4294967295 \n"
                              "_sp_attackID     : 65535 \n"
                              "_scale_id        : 0 \n"
                              "-------------- [KQ_UpdateSpaceItem] --------------\n"),
              std::string::npos)
        << updateDump;

    EXPECT_EQ(CapturedDump([] { KQ_SpaceItemLockControl().Dump(); }),
              "-------------- [KQ_SpaceItemLockControl] --------------\n"
              "Section    : 0 \n"
              "Code       : 0 \n"
              "ItemID     : 0 \n"
              "TemplateID : 0 \n"
              "PlayerID   : 0 \n"
              "-------------- [KQ_SpaceItemLockControl] --------------\n");

    EXPECT_EQ(CapturedDump([] { FilledPlayer(3).Dump(); }),
              "[KQ_PlayerCoordData]\n"
              " - [Vect3D]\n"
              " >x,y,z : 100, 0, 0\n"
              " - [Vect3D]\n"
              " >x,y,z : 0, 0, -1\n"
              " > _player_id : 3\n"
              " > _machine_id : 65535\n"
              " > _cluster_id : 65535\n"
              " > _vehicleID    :4294967294\n"
              " > _vehicleTmpID : 4294967295\n"
              " >> Rank    : 16\n"
              " >> KindOfPlayer    : 19\n"
              " >> ActionState     : 0\n"
              " >> PlayerState     : a\n"
              " >> Nationality     : 0\n"
              " >> SumCheck Of Equip    : 0\n"
              " >> TeamID        : 4\n");

    KQ_PlayerCoordDataList players;
    players.List = {KQ_PlayerCoordData()};
    players.optionInfo = 7;
    const std::string listDump = CapturedDump([&] { players.Dump(); });
    EXPECT_EQ(listDump.substr(0, listDump.find("<<<<<[KQ_PlayerCID]\n")),
              "[KQ_PlayerCoordDataList]\n"
              " code = 1\n"
              " - optionInfo  : 7\n"
              ">>>>>[KQ_PlayerCID]\n"
              " >> userID         : 0xffffffff\n"
              " >> playerID       : 0xffffffff\n"
              " >> clusterID      : 65535\n"
              " >> machineID      : 65535\n"
              " >> socketID       : 4294967295\n");
    EXPECT_NE(listDump.find("<<<<<[KQ_PlayerCID]\n--[0]--\n[KQ_PlayerCoordData]\n"), std::string::npos);

    KQ_ItemCoordDataList items;
    items._item_list = {KQ_SpaceCoordItem(), KQ_SpaceCoordItem()};
    const std::string itemsDump = CapturedDump([&] { items.Dump(); });
    const std::string itemBanner = "------------ KQ_SpaceCoordItem ------------\n";
    EXPECT_EQ(itemsDump.substr(0, itemsDump.find(itemBanner) + itemBanner.size()),
              "[KQ_ItemCoordDataList]\n"
              " > code           : 1\n"
              " > _scale_id      : 255\n"
              " > _item_list : \n"
              "--[0]--" +
                  itemBanner);
    EXPECT_NE(itemsDump.find(itemBanner + "--[1]--" + itemBanner), std::string::npos);

    EXPECT_EQ(
        CapturedDump([] { KQ_SearchArea_Sphere(KQ_PlayerCID(), Vect3DB(), 2.5f).Dump(); }).substr(0, 46),
        "[KQ_SearchArea_Sphere]\n"
        " - >>>>>[KQ_PlayerCID]\n");
}

}  // namespace
