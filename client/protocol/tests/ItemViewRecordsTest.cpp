#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "client/protocol/ItemViewRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

constexpr std::uint32_t kVehicleTemplate = 400001;          // kind 40: vehicle
constexpr std::uint32_t kVehicleWithRoomTemplate = 440001;  // kind 44: vehicle with room
constexpr std::uint32_t kPlainItemTemplate = 100001;        // kind 10: plain item

// Default item: 8 + 8 + 4 x 3 bytes, three empty names, the empty material, two empty lists.
Bytes DefaultItemBytes() { return Concat({Repeat(0, 16), Repeat(0xFF, 12), Repeat(0x80, 6)}); }

KQ_ClientSimpleItem FilledItem() {
    KQ_ClientSimpleItem item;
    item._item_id = 0x0102030405060708;
    item._item_count = -2;
    item._item_template_id = kVehicleTemplate;
    item._create_time = 10;
    item._modify_time = 11;
    item._item_name = u"AB";
    item._creator_name = u"\u30D1";
    item._item_material._Attribute = {9};
    item._auxiliary = {7};
    item._durability = {100, -1};
    return item;
}

TEST(ItemViewRecords, DefaultsSerialiseToTheirKnownBytes) {
    EXPECT_EQ(SerializedBytes(KQ_ClientSimpleItem()), DefaultItemBytes());
    EXPECT_EQ(SerializedBytes(KQ_ClientSimpleContainer()), Concat({DefaultItemBytes(), B({0x80})}));
    EXPECT_EQ(SerializedBytes(KQ_ClientSimpleVector()), Concat({DefaultItemBytes(), B({0x80})}));
}

TEST(ItemViewRecords, ItemFieldsTravelInTableOrder) {
    EXPECT_EQ(
        SerializedBytes(FilledItem()),
        Concat({B({1, 2, 3, 4, 5, 6, 7, 8}), Repeat(0xFF, 7), B({0xFE}), B({0x00, 0x06, 0x1A, 0x81}),
                B({0, 0, 0, 10, 0, 0, 0, 11}), B({0x82, 'A', 0, 'B', 0}), B({0x81, 0xD1, 0x30}), B({0x80}),
                B({0x81, 9}), B({0x81, 0, 0, 0, 7}), B({0x82, 0, 0, 0, 100, 0xFF, 0xFF, 0xFF, 0xFF})}));
    ExpectRoundTrip(FilledItem(), KQ_ClientSimpleItem());
}

// The item store holds every view as a KQ_ClientSimpleItem: the derived views
// must still write and read their contents through it.
TEST(ItemViewRecords, ContainerFormsTravelWholeThroughTheItemView) {
    auto container = std::make_unique<KQ_ClientSimpleContainer>();
    container->_item_id = 3;
    container->AddItemIDPack(KQ_ItemIDPack(0x20, 200));
    container->AddItemIDPack(KQ_ItemIDPack(0x10, 100));
    std::unique_ptr<KQ_ClientSimpleItem> asItem = std::move(container);
    const Bytes containerBytes = SerializedBytes(*asItem);
    EXPECT_EQ(
        containerBytes,
        Concat({B({0, 0, 0, 0, 0, 0, 0, 3}), Repeat(0, 8), Repeat(0xFF, 12), Repeat(0x80, 6), B({0x82}),
                B({0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 100}), B({0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 200})}));
    serialbuffer in(containerBytes);
    std::unique_ptr<KQ_ClientSimpleItem> readBack = std::make_unique<KQ_ClientSimpleContainer>();
    ASSERT_TRUE(readBack->Deserialize(in));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(static_cast<KQ_ClientSimpleContainer&>(*readBack)._item_idpack_map,
              (ItemIDPackMap{{0x10, 100}, {0x20, 200}}));

    KQ_ClientSimpleVector vector;
    vector.PutItemIDPack(1, KQ_ItemIDPack(5, 50));
    const KQ_ClientSimpleItem& vectorAsItem = vector;
    EXPECT_EQ(SerializedBytes(vectorAsItem),
              Concat({DefaultItemBytes(), B({0x82}), SerializedBytes(KQ_ItemIDPack()),
                      SerializedBytes(KQ_ItemIDPack(5, 50))}));
    ExpectRoundTrip(vector, KQ_ClientSimpleVector());
}

TEST(ItemViewRecords, ListSettersKeepTheirBounds) {
    struct Case {
        bool durability;
        std::uint32_t index;
        std::size_t sizeAfter;  // 0: the set was ignored
    };
    const Case cases[] = {
        {false, 0, 1}, {false, 9, 10}, {false, 10, 0}, {false, 0xFFFFFFFF, 0},
        {true, 0, 1},  {true, 29, 30}, {true, 30, 0},  {true, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.durability ? "durability " : "auxiliary ") << c.index);
        KQ_ClientSimpleItem item;
        if (c.durability) {
            item.SetDurability(c.index, 5);
        } else {
            item.SetAuxiliary(c.index, 5);
        }
        const std::vector<std::int32_t>& list = c.durability ? item._durability : item._auxiliary;
        ASSERT_EQ(list.size(), c.sizeAfter);
        if (c.sizeAfter == 0) continue;
        EXPECT_EQ(list.back(), 5);
        EXPECT_EQ(std::count(list.begin(), list.end(), 0), static_cast<std::ptrdiff_t>(c.sizeAfter - 1));
        EXPECT_EQ(c.durability ? item.GetDurability(c.index) : item.GetAuxiliary(c.index), 5);
    }
}

TEST(ItemViewRecords, GettersAnswerZeroBeyondTheListAndSeventeenMinusOne) {
    KQ_ClientSimpleItem item;
    item._durability.assign(17, 4);
    EXPECT_EQ(item.GetDurability17(), -1);
    EXPECT_EQ(item.GetDurability(17), 0);
    EXPECT_EQ(item.GetDurability(16), 4);
    EXPECT_EQ(item.GetAuxiliary(0), 0);
    item._durability.push_back(0);
    EXPECT_EQ(item.GetDurability17(), 0);
    item._durability[17] = 33;
    EXPECT_EQ(item.GetDurability17(), 33);
    EXPECT_EQ(item.GetDurability6(), 4);
    item.SetFirstAuxiliary(12);
    item.SetFirstDurability(90);
    EXPECT_EQ(item.GetFirstAuxiliary(), 12);
    EXPECT_EQ(item.GetFirstDurability(), 90);
}

TEST(ItemViewRecords, ImprovementCountersWrapAndOnlyVehiclesCount) {
    struct Case {
        const char* what;
        std::uint32_t templateID;
        std::size_t listSize;  // the word, when present, is 0x0F5... as below
        std::int32_t word;
        int nibble;
        std::int32_t result;
        std::size_t sizeAfter;
        std::int32_t wordAfter;
    };
    const Case cases[] = {
        {"counter 1 wraps 15 to 0", kVehicleTemplate, 19, 0x0F5, 1, 0, 19, 0x005},
        {"counter 0 counts up", kVehicleWithRoomTemplate, 19, 0x0F5, 0, 6, 19, 0x0F6},
        {"counter 2 keeps the other bits", kVehicleTemplate, 25, 0x7F0F5, 2, 1, 25, 0x7F1F5},
        {"a short list grows to 19", kVehicleTemplate, 0, 0, 0, 1, 19, 0x001},
        {"a plain item is left alone", kPlainItemTemplate, 19, 0x0F5, 1, 0, 19, 0x0F5},
        {"an unknown kind is left alone", 0xFFFFFFFF, 0, 0, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KQ_ClientSimpleItem item;
        item._item_template_id = c.templateID;
        item._durability.assign(c.listSize, 0);
        if (c.listSize > 18) item._durability[18] = c.word;
        const std::int32_t result = c.nibble == 0   ? item.IncrementDurability18Nibble0()
                                    : c.nibble == 1 ? item.IncrementDurability18Nibble1()
                                                    : item.IncrementDurability18Nibble2();
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(item._durability.size(), c.sizeAfter);
        EXPECT_EQ(item.GetDurability(18), c.wordAfter);
    }

    KQ_ClientSimpleItem item;
    EXPECT_EQ(item.GetDurability18Nibble1(), 0);
    item.SetDurability(18, 0x3F5);
    EXPECT_EQ(item.GetDurability18Nibble0(), 5);
    EXPECT_EQ(item.GetDurability18Nibble1(), 15);
    EXPECT_EQ(item.GetDurability18Nibble2(), 3);
}

TEST(ItemViewRecords, SlotsArePutAndTakenInPlace) {
    KQ_ClientSimpleVector vector;
    KQ_ItemIDPack out(99, 99);
    EXPECT_EQ(vector.TakeItemIDPack(0, out), 0);

    EXPECT_EQ(vector.PutItemIDPack(24, KQ_ItemIDPack(7, 70)), 1);
    ASSERT_EQ(vector._item_idpack_vector.size(), 25u);
    EXPECT_EQ(
        std::count(vector._item_idpack_vector.begin(), vector._item_idpack_vector.end(), KQ_ItemIDPack()),
        24);
    EXPECT_EQ(vector.PutItemIDPack(25, KQ_ItemIDPack(8, 80)), 0);
    EXPECT_EQ(vector.PutItemIDPack(0xFFFFFFFF, KQ_ItemIDPack(8, 80)), 0);
    EXPECT_EQ(vector._item_idpack_vector.size(), 25u);
    EXPECT_EQ(vector.PutItemIDPack(24, KQ_ItemIDPack(8, 80)), 0);
    EXPECT_EQ(vector._item_idpack_vector[24], KQ_ItemIDPack(7, 70));

    EXPECT_EQ(vector.TakeItemIDPack(3, out), 0);
    EXPECT_EQ(out, KQ_ItemIDPack(99, 99));
    EXPECT_EQ(vector.TakeItemIDPack(25, out), 0);
    EXPECT_EQ(vector.TakeItemIDPack(24, out), 1);
    EXPECT_EQ(out, KQ_ItemIDPack(7, 70));
    EXPECT_EQ(vector._item_idpack_vector.size(), 25u);
    EXPECT_EQ(vector._item_idpack_vector[24], KQ_ItemIDPack(0, 0xFFFFFFFF));
    EXPECT_EQ(vector.TakeItemIDPack(24, out), 0);
    EXPECT_EQ(vector.PutItemIDPack(24, KQ_ItemIDPack(8, 80)), 1);
}

TEST(ItemViewRecords, ContainerEntriesAndPackLists) {
    KQ_ClientSimpleContainer container;
    EXPECT_EQ(container.AddItemIDPack(KQ_ItemIDPack(5, 100)), 1);
    EXPECT_EQ(container.AddItemIDPack(KQ_ItemIDPack(5, 200)), 0);
    EXPECT_EQ(container.AddItemIDPack(KQ_ItemIDPack(2, 300)), 1);
    EXPECT_EQ(container._item_idpack_map, (ItemIDPackMap{{2, 300}, {5, 100}}));

    std::vector<KQ_ItemIDPack> list{KQ_ItemIDPack(9, 9)};
    EXPECT_EQ(container.GetItemIDPackList(list), 1);
    EXPECT_EQ(list, (std::vector<KQ_ItemIDPack>{KQ_ItemIDPack(9, 9), KQ_ItemIDPack(2, 300),
                                                KQ_ItemIDPack(5, 100)}));

    KQ_ItemIDPack out(1, 1);
    EXPECT_EQ(container.RemoveItemIDPack(7, out), 0);
    EXPECT_EQ(out, KQ_ItemIDPack(1, 1));
    EXPECT_EQ(container.RemoveItemIDPack(5, out), 1);
    EXPECT_EQ(out, KQ_ItemIDPack(5, 100));
    EXPECT_EQ(container._item_idpack_map, (ItemIDPackMap{{2, 300}}));

    KQ_ClientSimpleVector vector;
    vector.PutItemIDPack(1, KQ_ItemIDPack(4, 40));
    EXPECT_EQ(vector.GetItemIDPackList(list), 1);
    EXPECT_EQ(list, (std::vector<KQ_ItemIDPack>{KQ_ItemIDPack(), KQ_ItemIDPack(4, 40)}));
}

TEST(ItemViewRecords, ContainerMapReading) {
    const Bytes entry5a = B({0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 100});
    const Bytes entry5b = B({0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 200});
    const Bytes entry1 = B({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 10});
    struct Case {
        const char* what;
        Bytes map;
        bool ok;
        ItemIDPackMap entries;
    };
    const Case cases[] = {
        {"duplicate ids keep the first template", Concat({B({0x82}), entry5a, entry5b}), true, {{5, 100}}},
        {"entries in any order", Concat({B({0x82}), entry5a, entry1}), true, {{1, 10}, {5, 100}}},
        // The count is checked against whole entries before any entry is read.
        {"data ends inside an entry",
         Concat({B({0x82}), entry5a, B({0, 0, 0, 0, 0, 0, 0, 1, 0})}),
         false,
         {}},
        {"a count the data cannot hold", Concat({B({0x7F, 0x7F, 0x7F, 0x7F, 0x8F}), entry5a}), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KQ_ClientSimpleContainer container;
        container.AddItemIDPack(KQ_ItemIDPack(77, 7));
        serialbuffer in(Concat({DefaultItemBytes(), c.map}));
        EXPECT_EQ(container.Deserialize(in), c.ok);
        EXPECT_EQ(container._item_idpack_map, c.entries);
    }
}

TEST(ItemViewRecords, Dumps) {
    KQ_ClientSimpleItem item;
    item._item_id = 0x100000001;
    item._item_count = -1;
    item._item_name = u"Box";
    item._item_material._Attribute = {6};
    item._auxiliary = {3};
    item._durability = {8, 9};
    const std::string itemDump =
        "---------- KQ_ClientSimpleItem Start ----------\n"
        " > _item_id               :4294967297\n"
        " > _item_template_id      :4294967295\n"
        " > _create_time           :4294967295\n"
        " > _modify_time           :4294967295\n"
        " > _item_count            :-1\n"
        " > _item_name             :Box\n"
        " > _creator_name          :\n"
        " > _improver_name         :\n"
        "[KQ_Material]\n"
        " > _Attribute\n"
        " >>>> : [6]\n"
        " > _auxiliary[0]          :3\n"
        " > _durability[0]         :8\n"
        " > _durability[1]         :9\n"
        "---------- KQ_ClientSimpleItem End ----------\n";
    EXPECT_EQ(CapturedDump([&] { item.Dump(); }), itemDump);

    KQ_ClientSimpleContainer container;
    static_cast<KQ_ClientSimpleItem&>(container) = item;
    container.AddItemIDPack(KQ_ItemIDPack(9, 90));
    container.AddItemIDPack(KQ_ItemIDPack(2, 20));
    const KQ_ClientSimpleItem& containerAsItem = container;
    EXPECT_EQ(CapturedDump([&] { containerAsItem.Dump(); }),
              "---------- KQ_ClientSimpleContainer Start ----------\n" + itemDump +
                  " > _item_idpack_map\n"
                  " >>> _item_id:2  _item_template_id:20\n"
                  " >>> _item_id:9  _item_template_id:90\n"
                  "---------- KQ_ClientSimpleContainer End ----------\n");

    KQ_ClientSimpleVector vector;
    static_cast<KQ_ClientSimpleItem&>(vector) = item;
    vector.PutItemIDPack(1, KQ_ItemIDPack(4, 40));
    EXPECT_EQ(CapturedDump([&] { vector.Dump(); }),
              "---------- KQ_ClientSimpleVector Start ----------\n" + itemDump +
                  " > _item_idpack_vector\n"
                  "[KQ_ItemIDPack]\n > _itemID : 0\n > _templateID : 4294967295\n"
                  "[KQ_ItemIDPack]\n > _itemID : 4\n > _templateID : 40\n"
                  "---------- KQ_ClientSimpleVector End ----------\n");
}

}  // namespace
