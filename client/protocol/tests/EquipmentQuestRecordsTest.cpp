#include <gtest/gtest.h>

#include "client/protocol/EquipmentQuestRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

TEST(EquipmentQuestRecords, DefaultsSerialiseToTheirKnownBytes) {
    EXPECT_EQ(SerializedBytes(KQ_IDMsg()), B({0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(SerializedBytes(KQ_EquipmentItem()), Concat({B({0x00, 0x00, 0xFF, 0x04}), Repeat(0, 8)}));
    EXPECT_EQ(SerializedBytes(KQ_QuestItemInfo()), Concat({Repeat(0, 24), B({0x00, 0x00, 0x00, 0x07})}));
    EXPECT_EQ(SerializedBytes(KQ_RequestEquipItem()),
              Concat({Repeat(0, 4), Repeat(0xFF, 4), Repeat(0, 8), B({0x80})}));
    EXPECT_EQ(SerializedBytes(KQ_ReqBGNpcQuest()), Concat({Repeat(0, 4), Repeat(0xFF, 8), Repeat(0, 16),
                                                           SerializedBytes(KQ_ItemIDCount()), B({0x80})}));
}

// Filled records shared by the byte and dump tests.
KQ_RequestEquipItem FilledEquipRequest() {
    KQ_RequestEquipItem request;
    request._section = 1;
    request._code = 2;
    request._player_id = 3;
    request._vehicle_id = 0x0102030405060708;
    request._equipment_item_list = {KQ_EquipmentItem(1, 5, 0, 9),
                                    KQ_EquipmentItem(0x0203, 0xFE, 2, 1ull << 56)};
    return request;
}

KQ_ReqBGNpcQuest FilledQuestRequest() {
    KQ_ReqBGNpcQuest quest;
    quest._section = 1;
    quest._player_id = 2;
    quest._quest_id = 3;
    quest._price = -2;
    quest._reward_container_id = 4;
    quest._reward_item._item_id = 5;
    quest._reward_item._count = 6;
    quest._quest_item_list = {KQ_QuestItemInfo(7, 8, 9, 10), KQ_QuestItemInfo()};
    return quest;
}

TEST(EquipmentQuestRecords, EquipRequestWithTwoEntries) {
    const KQ_RequestEquipItem request = FilledEquipRequest();
    const Bytes bytes = SerializedBytes(request);
    EXPECT_EQ(bytes.size(), 41u);
    EXPECT_EQ(bytes, Concat({B({0, 1, 0, 2, 0, 0, 0, 3, 1, 2, 3, 4, 5, 6, 7, 8, 0x82}), B({0, 1, 5, 0}),
                             Repeat(0, 7), B({9}), B({2, 3, 0xFE, 2, 1}), Repeat(0, 7)}));
    ExpectRoundTrip(request, KQ_RequestEquipItem());
}

TEST(EquipmentQuestRecords, ReadingAnEquipRequestReplacesTheOldEntries) {
    KQ_RequestEquipItem sent;
    sent._equipment_item_list = {KQ_EquipmentItem(1, 1, 1, 1), KQ_EquipmentItem(2, 2, 2, 2),
                                 KQ_EquipmentItem(3, 3, 3, 3)};
    const Bytes bytes = SerializedBytes(sent);
    EXPECT_EQ(bytes[16], 0x83);

    KQ_RequestEquipItem received;
    received._equipment_item_list.resize(5);
    serialbuffer in(bytes);
    ASSERT_TRUE(received.Deserialize(in));
    ASSERT_EQ(received._equipment_item_list.size(), 3u);
    EXPECT_EQ(received._equipment_item_list[2]._item_id, 3u);

    serialbuffer shortList(Concat({B({0x83}), SerializedBytes(KQ_EquipmentItem(7, 7, 7, 7)), Repeat(0, 11)}));
    serializer s;
    s.BeginRead(shortList);
    EXPECT_FALSE(ReadEquipmentItemSequence(s, received._equipment_item_list));
    ASSERT_EQ(received._equipment_item_list.size(), 1u);
    EXPECT_EQ(received._equipment_item_list[0]._section, 7);
}

TEST(EquipmentQuestRecords, QuestRequestKeepsANegativePrice) {
    const KQ_ReqBGNpcQuest quest = FilledQuestRequest();
    const Bytes bytes = SerializedBytes(quest);
    EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 20), Concat({Repeat(0xFF, 7), B({0xFE})}));
    EXPECT_EQ(bytes, Concat({B({0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 3}), Repeat(0xFF, 7), B({0xFE}),
                             Repeat(0, 7), B({4}), SerializedBytes(quest._reward_item), B({0x82}),
                             Repeat(0, 7), B({7}), Repeat(0, 7), B({8}), Repeat(0, 7), B({9, 0, 0, 0, 10}),
                             SerializedBytes(KQ_QuestItemInfo())}));
    EXPECT_EQ(bytes.size(), 28u + 24u + 1u + 2u * 28u);
    ExpectRoundTrip(quest, KQ_ReqBGNpcQuest());

    KQ_ReqBGNpcQuest received;
    serialbuffer in(bytes);
    ASSERT_TRUE(received.Deserialize(in));
    EXPECT_EQ(received._price, -2);
    ASSERT_EQ(received._quest_item_list.size(), 2u);
    EXPECT_EQ(received._quest_item_list[0]._item_state, 10u);

    serialbuffer items(Concat({B({0x81}), SerializedBytes(KQ_QuestItemInfo(1, 2, 3, 4))}));
    std::vector<KQ_QuestItemInfo> list(3);
    serializer s;
    s.BeginRead(items);
    ASSERT_TRUE(ReadQuestItemSequence(s, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]._container_id, 3u);
}

TEST(EquipmentQuestRecords, IDMsgIsNineBytesInAnyState) {
    KQ_IDMsg message;
    message.id64 = 0x8000000000000001;
    message.id_type = 2;
    EXPECT_EQ(SerializedBytes(message), B({0x80, 0, 0, 0, 0, 0, 0, 1, 2}));
    ExpectRoundTrip(message, KQ_IDMsg());

    serialbuffer shortBody(B({0, 0, 0, 0, 0, 0, 0, 7}));
    KQ_IDMsg received;
    EXPECT_FALSE(received.Deserialize(shortBody));
    EXPECT_EQ(received.id64, 7u);
    EXPECT_EQ(received.id_type, 255);
}

TEST(EquipmentQuestRecords, IDMsgDumpShowsBothWordsInHex) {
    KQ_IDMsg message;
    message.id64 = (1ull << 32) | 2;
    message.id_type = 3;
    EXPECT_EQ(CapturedDump([&] { message.Dump(); }),
              "[KQ_IDMsg]\n"
              "id64 : 4294967298(0x1 2)\n"
              "id_type : 3\n");
    message.id64 = 0xABCDEF0012345678;
    EXPECT_EQ(CapturedDump([&] { message.Dump(); }),
              "[KQ_IDMsg]\n"
              "id64 : 12379813734295819896(0xabcdef00 12345678)\n"
              "id_type : 3\n");
}

TEST(EquipmentQuestRecords, EquipDumps) {
    const std::string entry =
        "---------- [KQ_EquipmentItem] : Start ----------\n"
        " > _section          : 1\n"
        " > _position         : 2\n"
        " > _container_type   : 3\n"
        " > _item_id          : 4\n"
        "---------- [KQ_EquipmentItem] : End ----------\n";
    EXPECT_EQ(CapturedDump([] { KQ_EquipmentItem(1, 2, 3, 4).Dump(); }), entry);

    KQ_RequestEquipItem request = FilledEquipRequest();
    request._equipment_item_list = {KQ_EquipmentItem(1, 2, 3, 4)};
    EXPECT_EQ(CapturedDump([&] { request.Dump(); }),
              "---------- [KQ_RequestEquipItem] : Start ----------\n"
              " > _section              : 1\n"
              " > _code                 : 2\n"
              " > _player_id            : 3\n"
              " > _vehicle_id           : 72623859790382856\n"
              " > _equipment_item_list\n" +
                  entry + "---------- [KQ_RequestEquipItem] : End ----------\n");
}

TEST(EquipmentQuestRecords, QuestDumps) {
    const std::string item =
        "---------- KQ_QuestItemInfo start ----------\n"
        " > _item_id           : 1\n"
        " > _item_count        : 2\n"
        " > _container_id      : 3\n"
        " > _item_state        : 4\n"
        "---------- KQ_QuestItemInfo end ----------\n";
    EXPECT_EQ(CapturedDump([] { KQ_QuestItemInfo(1, 2, 3, 4).Dump(); }), item);

    KQ_ReqBGNpcQuest quest = FilledQuestRequest();
    quest._quest_item_list = {KQ_QuestItemInfo(1, 2, 3, 4)};
    EXPECT_EQ(CapturedDump([&] { quest.Dump(); }),
              "---------- KQ_ReqBGNpcQuest start ----------\n"
              " > _section               : 1\n"
              " > _code                  : 0\n"
              " > _player_id             : 2\n"
              " > _quest_id              : 3\n"
              " > _price                 : -2\n"
              " > _reward_container_id   : 4\n"
              " > _reward_item :\n"
              "------------- KQ_ItemIDCount begin -------------\n"
              " > _item_id       : 5\n"
              " > _template_id   : 4294967295\n"
              " > _count         : 6\n"
              " > _status        : 0\n"
              "------------- KQ_ItemIDCount end -------------\n"
              " > _quest_item_list\n" +
                  item + "---------- KQ_ReqBGNpcQuest end ----------\n");
}

}  // namespace
