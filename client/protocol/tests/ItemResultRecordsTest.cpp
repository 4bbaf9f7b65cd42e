#include <gtest/gtest.h>

#include "client/protocol/ItemRequestRecords.h"
#include "client/protocol/ItemResultRecords.h"
#include "client/protocol/ItemViewRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

const Bytes kFF4 = Repeat(0xFF, 4);

TEST(ItemResultRecords, DefaultsSerialiseToTheirKnownBytes) {
    const Bytes move = SerializedBytes(KQ_MoveItemResult());
    EXPECT_EQ(move, Concat({Repeat(0, 4), kFF4, Repeat(0, 32), kFF4, kFF4, kFF4, Repeat(0, 8),
                            B({0xFF, 0xFF, 0x80})}));
    EXPECT_EQ(move.size(), 63u);
    EXPECT_EQ(SerializedBytes(KQ_ShoppingResult()),
              Concat({Repeat(0, 4), kFF4, Repeat(0, 24), kFF4, B({0, 0, 0, 0x0B}), Repeat(0, 4), B({0x80})}));
    EXPECT_EQ(SerializedBytes(KQ_GetItemResult()),
              Concat({Repeat(0, 4), kFF4, Repeat(0, 16), kFF4, kFF4, B({0, 0, 0, 0x0B}), B({0x80, 0xFF})}));
    EXPECT_EQ(SerializedBytes(KQ_ResultRepairItem()),
              Concat({kFF4, Repeat(0, 24), B({0, 0, 0, 0, 0, 0, 0, 1}), B({0x80})}));
}

// Every field holds its position in the table, so two fields of one width
// that trade places show in the bytes (the defaults cannot tell them apart).
// Every field holds a different number, so a field written or printed out of its place shows.
KQ_MoveItemResult FilledMoveItemResult() {
    KQ_MoveItemResult move;
    move._section = 1;
    move._code = 2;
    move._player_id = 3;
    move._src_item_id = 4;
    move._src_container_id = 5;
    move._tgt_container_id = 6;
    move._item_id_moveing_with_creation = 7;
    move._item_template_id_moveing_with_creation = 8;
    move._src_container_template_id = 9;
    move._tgt_container_template_id = 10;
    move._src_item_num = 11;
    move._src_position = 12;
    move._tgt_position = 13;
    move._iteminfo_moving_with_creation = {14};
    return move;
}

KQ_ShoppingResult FilledShoppingResult() {
    KQ_ShoppingResult shopping;
    shopping._section = 1;
    shopping._code = 2;
    shopping.player_id = 3;
    shopping._item_id = 4;
    shopping._container_id = 5;
    shopping._price = 6;
    shopping._item_template_id = 7;
    shopping._root_type = 8;
    shopping._number = 9;
    shopping._item_info = {10};
    return shopping;
}

KQ_GetItemResult FilledGetItemResult() {
    KQ_GetItemResult get;
    get.section = 1;
    get.code = 2;
    get._player_id = 3;
    get._item_id = 4;
    get._container_id = 5;
    get._item_template_id = 6;
    get._container_template_id = 7;
    get._root_type = 8;
    get._item_info = {9};
    get._position = 10;
    return get;
}

KQ_ResultRepairItem FilledResultRepairItem() {
    KQ_ResultRepairItem repair;
    repair._player_id = 1;
    repair._tgt_item_id = 2;
    repair._use_item_id = 3;
    repair._container_id = 4;
    repair._use_number = 5;
    repair._repair_value = {6};
    return repair;
}

TEST(ItemResultRecords, FieldsTravelInTableOrder) {
    struct Case {
        const char* what;
        Bytes actual;
        Bytes expected;
    };
    const Case cases[] = {
        {"KQ_MoveItemResult", SerializedBytes(FilledMoveItemResult()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(8, 4), BigEndian(8, 5),
                 BigEndian(8, 6), BigEndian(8, 7), BigEndian(4, 8), BigEndian(4, 9), BigEndian(4, 10),
                 BigEndian(8, 11), B({12, 13}), B({0x81, 14})})},
        {"KQ_ShoppingResult", SerializedBytes(FilledShoppingResult()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(8, 4), BigEndian(8, 5),
                 BigEndian(8, 6), BigEndian(4, 7), BigEndian(4, 8), BigEndian(4, 9), B({0x81, 10})})},
        {"KQ_GetItemResult", SerializedBytes(FilledGetItemResult()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(8, 4), BigEndian(8, 5),
                 BigEndian(4, 6), BigEndian(4, 7), BigEndian(4, 8), B({0x81, 9}), B({10})})},
        {"KQ_ResultRepairItem", SerializedBytes(FilledResultRepairItem()),
         Concat({BigEndian(4, 1), BigEndian(8, 2), BigEndian(8, 3), BigEndian(8, 4), BigEndian(8, 5),
                 B({0x81}), BigEndian(4, 6)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(ItemResultRecords, GetItemResultReadsTheItemBytesBeforeThePosition) {
    Bytes body = SerializedBytes(KQ_GetItemResult());
    body.pop_back();     // the position
    body.back() = 0x83;  // three item bytes follow
    body.insert(body.end(), {7, 8, 9});
    serialbuffer in(body);
    KQ_GetItemResult result;
    result.section = 5;
    EXPECT_FALSE(result.Deserialize(in));
    EXPECT_EQ(result.section, 0);
    EXPECT_EQ(result._item_info, B({7, 8, 9}));
    EXPECT_EQ(result._position, 255);
}

TEST(ItemResultRecords, ItemBytesWithACountTheBodyCannotHoldAllocateNothing) {
    Bytes body = SerializedBytes(KQ_ShoppingResult());
    body.pop_back();
    body.insert(body.end(), {0x7F, 0x7F, 0x7F, 0x7F, 0x8F, 1, 2});
    serialbuffer in(body);
    KQ_ShoppingResult result;
    result._item_info = {4};
    EXPECT_FALSE(result.Deserialize(in));
    EXPECT_TRUE(result._item_info.empty());
}

TEST(ItemResultRecords, RepairFollowsTheSectionCodePackInOneBody) {
    KQ_SectionCodePack lead;
    lead._section = 6;
    KQ_ResultRepairItem repair;
    repair._tgt_item_id = 3;
    repair._repair_value = {1, -2, 0x01020304};
    const Bytes repairBytes = SerializedBytes(repair);
    EXPECT_EQ(Bytes(repairBytes.end() - 13, repairBytes.end()),
              B({0x83, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE, 1, 2, 3, 4}));

    serialbuffer in(Concat({SerializedBytes(lead), repairBytes}));
    KQ_SectionCodePack readLead;
    ASSERT_TRUE(readLead.Deserialize(in));
    ASSERT_EQ(readLead._section, 6);
    KQ_ResultRepairItem readRepair;
    ASSERT_TRUE(readRepair.Deserialize(in));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(readRepair._tgt_item_id, 3u);
    EXPECT_EQ(readRepair._repair_value, repair._repair_value);
}

TEST(ItemResultRecords, CopyItemInfoToLeavesExactlyTheItemBytes) {
    KQ_ClientSimpleItem item;
    item._item_id = 42;
    item._item_name = u"Gun";
    const Bytes itemBytes = SerializedBytes(item);

    KQ_MoveItemResult move;
    move._iteminfo_moving_with_creation = itemBytes;
    KQ_ShoppingResult shopping;
    shopping._item_info = itemBytes;
    KQ_GetItemResult get;
    get._item_info = itemBytes;
    const std::function<void(serialbuffer&)> copies[] = {
        [&](serialbuffer& b) { move.CopyItemInfoTo(b); },
        [&](serialbuffer& b) { shopping.CopyItemInfoTo(b); },
        [&](serialbuffer& b) { get.CopyItemInfoTo(b); },
    };
    for (const auto& copy : copies) {
        serialbuffer buffer(B({1, 2, 3, 4, 5, 6}));
        std::uint8_t half[3];
        ASSERT_TRUE(buffer.Read(half, sizeof half));
        copy(buffer);
        EXPECT_EQ(buffer.Bytes(), itemBytes);
        EXPECT_EQ(buffer.ReadPosition(), 0u);
        KQ_ClientSimpleItem readBack;
        ASSERT_TRUE(readBack.Deserialize(buffer));
        EXPECT_EQ(readBack._item_id, 42u);
        EXPECT_EQ(readBack._item_name, u"Gun");
    }

    serialbuffer buffer(B({1, 2}));
    KQ_MoveItemResult().CopyItemInfoTo(buffer);
    EXPECT_EQ(buffer.Size(), 0u);
    EXPECT_EQ(buffer.Remaining(), 0u);
}

TEST(ItemResultRecords, Dumps) {
    KQ_MoveItemResult move = FilledMoveItemResult();
    move._iteminfo_moving_with_creation = {1, 2, 3};
    EXPECT_EQ(CapturedDump([&] { move.Dump(); }),
              "---------- KQ_MoveItemResult Start ----------\n"
              " > _section                   : 1\n"
              " > _code                      : 2\n"
              " > _player_id                 : 3\n"
              " > _src_item_id               : 4\n"
              " > _src_container_id          : 5\n"
              " > _tgt_container_id          : 6\n"
              " > _src_container_template_id : 9\n"
              " > _tgt_container_template_id : 10\n"
              " > _src_item_num              : 11\n"
              " > _src_position              : 12\n"
              " > _tgt_position              : 13\n"
              " > _item_id_moveing_with_creation         : 7\n"
              " > _item_template_id_moveing_with_creation: 8\n"
              " > _iteminfo_moving_with_creation's size  : 3\n"
              "---------- KQ_MoveItemResult End ----------\n");

    KQ_ShoppingResult shopping = FilledShoppingResult();
    shopping._price = -5;
    EXPECT_EQ(CapturedDump([&] { shopping.Dump(); }),
              "---------- KQ_ShoppingResult Start ----------\n"
              " > _code                     : 2\n"
              " > _section                  : 1\n"
              " > player_id                 : 3\n"
              " > _item_id                  : 4\n"
              " > _item_template_id         : 7\n"
              " > _container_id             : 5\n"
              " > _root_type                : 8\n"
              " > _price                    : -5\n"
              " > _number                   : 9\n"
              "---------- KQ_ShoppingResult End ----------\n");

    KQ_GetItemResult get = FilledGetItemResult();
    get._item_info = {1, 2};
    EXPECT_EQ(CapturedDump([&] { get.Dump(); }),
              "---------- KQ_GetItemResult Start ----------\n"
              " > code                      : 2\n"
              " > section                   : 1\n"
              " > _player_id                : 3\n"
              " > _item_id                  : 4\n"
              " > _item_template_id         : 6\n"
              " > _container_id             : 5\n"
              " > _container_template_id    : 7\n"
              " > _root_type                : 8\n"
              " > _position                 : 10\n"
              " > _item_info size           : 2\n"
              "---------- KQ_GetItemResult End ----------\n");

    KQ_ResultRepairItem repair = FilledResultRepairItem();
    repair._repair_value = {5, -6, 7};
    EXPECT_EQ(CapturedDump([&] { repair.Dump(); }),
              "---------- [KQ_ResultRepairItem] : Start ----------\n"
              " > _player_id             : 1\n"
              " > _tgt_item_id           : 2\n"
              " > _use_item_id           : 3\n"
              " > _container_id          : 4\n"
              " > _use_number            : 5\n"
              " > _repair_value\n"
              " > _repair_value[0]       : 5\n"
              " > _repair_value[1]       : -6\n"
              " > _repair_value[2]       : 7\n"
              "---------- [KQ_ResultRepairItem] : End ----------\n");
}

}  // namespace
