#include <gtest/gtest.h>

#include "client/protocol/ItemRequestRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

const Bytes kFF4 = Repeat(0xFF, 4);
const Bytes kRoot11 = B({0, 0, 0, 0x0B});

TEST(ItemRequestRecords, DefaultsSerialiseToTheirKnownBytes) {
    struct Case {
        const char* what;
        Bytes actual;
        Bytes expected;
    };
    const Case cases[] = {
        {"KQ_SectionCodePack", SerializedBytes(KQ_SectionCodePack()), Repeat(0, 4)},
        {"KQ_PlayerItemIDPack", SerializedBytes(KQ_PlayerItemIDPack()),
         Concat({Repeat(0, 4), kFF4, Repeat(0, 16), kFF4, kFF4, kRoot11, B({0xFF})})},
        {"KQ_SwapPlayersInfo", SerializedBytes(KQ_SwapPlayersInfo()),
         Concat({Repeat(0, 4), kFF4, kFF4, Repeat(0, 32), kFF4, kFF4, B({0})})},
        {"KQ_BeforeSwapItem", SerializedBytes(KQ_BeforeSwapItem()),
         Concat({Repeat(0, 4), kFF4, kFF4, Repeat(0, 16), kFF4, kFF4, kRoot11})},
        {"KQ_RequestMoveItem", SerializedBytes(KQ_RequestMoveItem()),
         Concat({Repeat(0, 4), kFF4, Repeat(0, 24), kFF4, kFF4, kFF4, Repeat(0, 8), B({0xFF, 0xFF})})},
        // The material (its count byte) and the coordinate stand between
        // _append_item_id and _target_cluster_id.
        {"KQ_RequestShopping", SerializedBytes(KQ_RequestShopping()),
         Concat({Repeat(0, 4), kFF4, Repeat(0, 16), B({0, 0, 0, 0, 0, 0, 0, 1}), kFF4, kRoot11, kFF4, kFF4,
                 kFF4, kFF4, kFF4, B({0x80}), Repeat(0, 12), B({0xFF, 0xFF, 0x03, 0x10})})},
        {"KQ_RequestSellItem", SerializedBytes(KQ_RequestSellItem()),
         Concat({Repeat(0, 4), kFF4, SerializedBytes(KQ_ProductMaterial()), Repeat(0, 8), kFF4, kFF4,
                 B({0, 0, 0, 3})})},
        {"KQ_RequestUpdateNumber", SerializedBytes(KQ_RequestUpdateNumber()),
         Concat({Repeat(0, 4), kFF4, Repeat(0, 24)})},
        {"KQ_UseItemWithTarget", SerializedBytes(KQ_UseItemWithTarget()),
         Concat({Repeat(0, 4), kFF4, Repeat(0, 24), B({0, 0, 0, 0, 0, 0, 0, 1})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_EQ(SerializedBytes(KQ_PlayerItemIDPack()).size(), 37u);
}

// Every field holds its position in the table, so two fields of one width
// that trade places show in the bytes (the defaults cannot tell them apart).
// Every field holds a different number, so a field written or printed out of its place shows.
KQ_PlayerItemIDPack FilledPlayerItemIDPack() {
    KQ_PlayerItemIDPack pack;
    pack._section = 1;
    pack._code = 2;
    pack._player_id = 3;
    pack._item_id = 4;
    pack._container_id = 5;
    pack._item_template_id = 6;
    pack._container_template_id = 7;
    pack._root_type = 8;
    pack._position = 9;
    return pack;
}

KQ_SwapPlayersInfo FilledSwapPlayersInfo() {
    KQ_SwapPlayersInfo swap;
    swap._section = 1;
    swap._code = 2;
    swap._req_player_id = 3;
    swap._tgt_player_id = 4;
    swap._req_item_id = 5;
    swap._req_container_id = 6;
    swap._tgt_item_id = 7;
    swap._tgt_container_id = 8;
    swap._req_item_template_id = 9;
    swap._tgt_item_template_id = 10;
    swap._option = 11;
    return swap;
}

KQ_BeforeSwapItem FilledBeforeSwapItem() {
    KQ_BeforeSwapItem step;
    step._section = 1;
    step._code = 2;
    step._src_player_id = 3;
    step._tgt_player_id = 4;
    step._swap_pack_id = 5;
    step._trade_pack_id = 6;
    step._swap_pack_template_id = 7;
    step._trade_pack_template_id = 8;
    step._root_type = 9;
    return step;
}

KQ_RequestMoveItem FilledRequestMoveItem() {
    KQ_RequestMoveItem move;
    move._section = 1;
    move._code = 2;
    move._player_id = 3;
    move._src_item_id = 4;
    move._src_container_id = 5;
    move._tgt_container_id = 6;
    move._src_item_template_id = 7;
    move._src_container_template_id = 8;
    move._tgt_container_template_id = 9;
    move._src_item_num = 10;
    move._src_position = 11;
    move._tgt_position = 12;
    return move;
}

KQ_RequestShopping FilledRequestShopping() {
    KQ_RequestShopping shopping;
    shopping._section = 1;
    shopping._code = 2;
    shopping._player_id = 3;
    shopping._item_id = 4;
    shopping._container_id = 5;
    shopping._number = 6;
    shopping._item_template_id = 7;
    shopping._root_type = 8;
    shopping._town_id = 9;
    shopping._shop_id = 10;
    shopping._target_facility_id = 11;
    shopping._target_town_id = 12;
    shopping._append_item_id = 13;
    shopping._item_material._Attribute = {14};
    shopping._target_coord.x = 15;
    shopping._target_coord.y = 16;
    shopping._target_coord.z = 17;
    shopping._target_cluster_id = 18;
    shopping._nationality = 19;
    shopping._rank = 20;
    return shopping;
}

KQ_RequestSellItem FilledRequestSellItem() {
    KQ_RequestSellItem sale;
    sale._section = 1;
    sale._code = 2;
    sale._player_id = 3;
    sale._selling_item._item_state = 4;
    sale._price = 5;
    sale._town_id = 6;
    sale._shop_id = 7;
    sale._nationality = 8;
    return sale;
}

KQ_RequestUpdateNumber FilledRequestUpdateNumber() {
    KQ_RequestUpdateNumber update;
    update._section = 1;
    update._code = 2;
    update._player_id = 3;
    update._item_id = 4;
    update._container_id = 5;
    update._number = 6;
    return update;
}

KQ_UseItemWithTarget FilledUseItemWithTarget() {
    KQ_UseItemWithTarget use;
    use._section = 1;
    use._code = 2;
    use._player_id = 3;
    use._item_id = 4;
    use._container_id = 5;
    use._target_item_id = 6;
    use._number = 7;
    return use;
}

TEST(ItemRequestRecords, FieldsTravelInTableOrder) {
    struct Case {
        const char* what;
        Bytes actual;
        Bytes expected;
    };
    const Case cases[] = {
        {"KQ_PlayerItemIDPack", SerializedBytes(FilledPlayerItemIDPack()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(8, 4), BigEndian(8, 5),
                 BigEndian(4, 6), BigEndian(4, 7), BigEndian(4, 8), B({9})})},
        {"KQ_SwapPlayersInfo", SerializedBytes(FilledSwapPlayersInfo()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(4, 4), BigEndian(8, 5),
                 BigEndian(8, 6), BigEndian(8, 7), BigEndian(8, 8), BigEndian(4, 9), BigEndian(4, 10),
                 B({11})})},
        {"KQ_BeforeSwapItem", SerializedBytes(FilledBeforeSwapItem()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(4, 4), BigEndian(8, 5),
                 BigEndian(8, 6), BigEndian(4, 7), BigEndian(4, 8), BigEndian(4, 9)})},
        {"KQ_RequestMoveItem", SerializedBytes(FilledRequestMoveItem()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(8, 4), BigEndian(8, 5),
                 BigEndian(8, 6), BigEndian(4, 7), BigEndian(4, 8), BigEndian(4, 9), BigEndian(8, 10),
                 B({11, 12})})},
        {"KQ_RequestShopping", SerializedBytes(FilledRequestShopping()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(8, 4), BigEndian(8, 5),
                 BigEndian(8, 6), BigEndian(4, 7), BigEndian(4, 8), BigEndian(4, 9), BigEndian(4, 10),
                 BigEndian(4, 11), BigEndian(4, 12), BigEndian(4, 13), B({0x81, 14}), BigEndian(4, 15),
                 BigEndian(4, 16), BigEndian(4, 17), BigEndian(2, 18), B({19, 20})})},
        {"KQ_RequestSellItem", SerializedBytes(FilledRequestSellItem()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3),
                 SerializedBytes(FilledRequestSellItem()._selling_item), BigEndian(8, 5), BigEndian(4, 6),
                 BigEndian(4, 7), BigEndian(4, 8)})},
        {"KQ_RequestUpdateNumber", SerializedBytes(FilledRequestUpdateNumber()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(8, 4), BigEndian(8, 5),
                 BigEndian(8, 6)})},
        {"KQ_UseItemWithTarget", SerializedBytes(FilledUseItemWithTarget()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(8, 4), BigEndian(8, 5),
                 BigEndian(8, 6), BigEndian(8, 7)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(ItemRequestRecords, NestedRecordsStandInlineAtTheirPlace) {
    KQ_RequestShopping shopping = FilledRequestShopping();
    shopping._append_item_id = 0x01020304;
    shopping._item_material._Attribute = {5, 6};
    shopping._target_coord.x = -1;
    shopping._target_coord.z = 2;
    shopping._target_cluster_id = 0x0708;
    const Bytes bytes = SerializedBytes(shopping);
    const Bytes tail(bytes.end() - 23, bytes.end());
    EXPECT_EQ(tail, Concat({B({1, 2, 3, 4}), B({0x82, 5, 6}), kFF4, BigEndian(4, 16), B({0, 0, 0, 2}),
                            B({7, 8, 19, 20})}));
    ExpectRoundTrip(shopping, KQ_RequestShopping());

    KQ_RequestSellItem sale = FilledRequestSellItem();
    sale._player_id = 9;
    sale._selling_item._item_id = 0x55;
    sale._price = -1;
    const Bytes saleBytes = SerializedBytes(sale);
    EXPECT_EQ(Bytes(saleBytes.begin() + 8, saleBytes.begin() + 48), SerializedBytes(sale._selling_item));
    EXPECT_EQ(Bytes(saleBytes.begin() + 48, saleBytes.begin() + 56), Repeat(0xFF, 8));
    ExpectRoundTrip(sale, KQ_RequestSellItem());
}

TEST(ItemRequestRecords, HasOptionBit0) {
    const std::pair<std::uint8_t, bool> cases[] = {
        {1, true}, {3, true}, {0xFF, true}, {0, false}, {2, false}};
    for (const auto& [option, expected] : cases) {
        KQ_SwapPlayersInfo swap;
        swap._option = option;
        EXPECT_EQ(swap.HasOptionBit0(), expected) << int{option};
    }
}

TEST(ItemRequestRecords, ShortBodiesKeepTheFieldsAfterTheFailure) {
    KQ_PlayerItemIDPack pack;
    pack._position = 4;
    serialbuffer in(Concat({B({0, 1, 0, 2, 0, 0, 0, 3}), Repeat(0, 16), Repeat(0, 8), B({0, 0, 0})}));
    EXPECT_FALSE(pack.Deserialize(in));
    EXPECT_EQ(pack._section, 1);
    EXPECT_EQ(pack._player_id, 3u);
    EXPECT_EQ(pack._container_template_id, 0u);
    EXPECT_EQ(pack._root_type, 11);
    EXPECT_EQ(pack._position, 4);
    EXPECT_EQ(in.Remaining(), 3u);
}

TEST(ItemRequestRecords, DumpsInTheirOwnOrder) {
    KQ_BeforeSwapItem step = FilledBeforeSwapItem();
    step._trade_pack_id = 0x100000001;
    step._root_type = -1;
    EXPECT_EQ(CapturedDump([&] { step.Dump(); }),
              "---------- KQ_BeforeSwapItem Start ----------\n"
              " > _section                   : 1\n"
              " > _code                      : 2\n"
              " > _src_player_id             : 3\n"
              " > _tgt_player_id             : 4\n"
              " > _trade_pack_id             : 4294967297\n"
              " > _trade_pack_template_id    : 8\n"
              " > _swap_pack_id              : 5\n"
              " > _swap_pack_template_id     : 7\n"
              " > _root_type                 : -1\n"
              "---------- KQ_BeforeSwapItem End ----------\n");

    EXPECT_EQ(CapturedDump([] { FilledPlayerItemIDPack().Dump(); }),
              "---------- KQ_PlayerItemIDPack Start ----------\n"
              " > _section                  : 1\n"
              " > _code                     : 2\n"
              " > _player_id                : 3\n"
              " > _item_id                  : 4\n"
              " > _item_template_id         : 6\n"
              " > _container_id             : 5\n"
              " > _container_template_id    : 7\n"
              " > _root_type                : 8\n"
              " > _position                 : 9\n"
              "---------- KQ_PlayerItemIDPack End ----------\n");

    KQ_SwapPlayersInfo swap = FilledSwapPlayersInfo();
    swap._option = 0x1F;
    const std::string swapDump = CapturedDump([&] { swap.Dump(); });
    EXPECT_NE(swapDump.find(" > _req_item_id               : 5\n"
                            " > _req_item_template_id      : 9\n"
                            " > _req_container_id          : 6\n"),
              std::string::npos);
    EXPECT_NE(swapDump.find(" > _option                    : 0x1f\n---------- KQ_SwapPlayersInfo End"),
              std::string::npos);

    EXPECT_EQ(CapturedDump([] { FilledRequestShopping().Dump(); }),
              "---------- KQ_RequestShopping Start ----------\n"
              " > _section                  : 1\n"
              " > _code                     : 2\n"
              " > _player_id                : 3\n"
              " > _item_id                  : 4\n"
              " > _item_template_id         : 7\n"
              " > _container_id             : 5\n"
              " > _number                   : 6\n"
              " > _root_type                : 8\n"
              " > _town_id                  : 9\n"
              " > _shop_id                  : 10\n"
              " > _target_facility_id       : 11\n"
              " > _target_town_id           : 12\n"
              " > _nationality              : 19\n"
              " > _rank                     : 20\n"
              " > _append_item_id           : 13\n"
              " >> _item_material\n"
              "[KQ_Material]\n > _Attribute\n >>>> : [14]\n"
              " >> _target_coord\n"
              "[Vect3D]\n >x,y,z : 15, 16, 17\n"
              " > _target_cluster_id        : 18\n"
              "---------- KQ_RequestShopping End ----------\n");

    const std::string saleDump = CapturedDump([] { FilledRequestSellItem().Dump(); });
    EXPECT_EQ(saleDump.substr(0, saleDump.find("---------- KQ_ProductMaterial Start")),
              "---------- [KQ_RequestSellItem] Begin ----------\n"
              " >_section           : 1\n"
              " >_code              : 2\n"
              " >_player_id         : 3\n"
              " >_selling_item\n");
    EXPECT_NE(saleDump.find("---------- KQ_ProductMaterial End ----------\n"
                            " >_price             : 5\n"
                            " >_town_id           : 6\n"
                            " >_shop_id           : 7\n"
                            " >_nationality       : 8\n"
                            "---------- [KQ_RequestSellItem] End ----------\n"),
              std::string::npos);

    const std::string moveDump = CapturedDump([] { FilledRequestMoveItem().Dump(); });
    EXPECT_NE(moveDump.find(" > _src_item_id                  : 4\n"
                            " > _src_item_template_id         : 7\n"
                            " > _src_container_id             : 5\n"
                            " > _tgt_container_id             : 6\n"
                            " > _src_container_template_id    : 8\n"),
              std::string::npos);
}

}  // namespace
