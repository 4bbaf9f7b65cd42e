#include <gtest/gtest.h>

#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

TEST(ItemIdentityRecords, DefaultsSerialiseToTheirKnownBytes) {
    EXPECT_EQ(SerializedBytes(KQ_ItemIDPack()), Concat({Repeat(0, 8), Repeat(0xFF, 4)}));
    EXPECT_EQ(SerializedBytes(KQ_ItemIDCount()), Concat({Repeat(0, 8), Repeat(0xFF, 4), Repeat(0, 12)}));
    EXPECT_EQ(SerializedBytes(KQ_Material()), B({0x80}));
}

TEST(ItemIdentityRecords, ItemIDCountTravelsTemplateBeforeCount) {
    KQ_ItemIDCount item;
    item._item_id = 0x0102030405060708;
    item._count = -2;
    item._template_id = 0x11223344;
    item._status = 5;
    EXPECT_EQ(SerializedBytes(item), Concat({B({1, 2, 3, 4, 5, 6, 7, 8}), B({0x11, 0x22, 0x33, 0x44}),
                                             Repeat(0xFF, 7), B({0xFE}), B({0, 0, 0, 5})}));
    ExpectRoundTrip(item, KQ_ItemIDCount());
}

TEST(ItemIdentityRecords, PacksAreEqualOnlyWhenBothIdentifiersAre) {
    EXPECT_TRUE(KQ_ItemIDPack(7, 100) == KQ_ItemIDPack(7, 100));
    EXPECT_FALSE(KQ_ItemIDPack(7, 100) == KQ_ItemIDPack(7, 101));
    EXPECT_TRUE(KQ_ItemIDPack(7, 100) != KQ_ItemIDPack(8, 100));
}

TEST(ItemIdentityRecords, MaterialSlots) {
    KQ_Material material;
    material._Attribute = {4, 5, 6};
    EXPECT_EQ(material.GetAttribute(2), 6);
    EXPECT_EQ(material.GetAttribute(3), 255);
    EXPECT_EQ(material.GetAttribute(0xFFFFFFFF), 255);
    material.SetAttribute(5, 7);
    EXPECT_EQ(material._Attribute, (std::vector<std::uint8_t>{4, 5, 6, 0, 0, 7}));
    material.SetAttribute(1, 9);
    EXPECT_EQ(material._Attribute, (std::vector<std::uint8_t>{4, 9, 6, 0, 0, 7}));
    EXPECT_EQ(SerializedBytes(material), B({0x86, 4, 9, 6, 0, 0, 7}));
    ExpectRoundTrip(material, KQ_Material());
}

TEST(ItemIdentityRecords, PackSequenceKeepsThePacksReadBeforeAFailure) {
    serialbuffer buffer(Concat({B({0x83}), SerializedBytes(KQ_ItemIDPack(1, 2)),
                                SerializedBytes(KQ_ItemIDPack(3, 4)), B({0, 0, 0})}));
    std::vector<KQ_ItemIDPack> packs(5);
    serializer s;
    s.BeginRead(buffer);
    EXPECT_FALSE(ReadItemIDPackSequence(s, packs));
    EXPECT_EQ(packs, (std::vector<KQ_ItemIDPack>{KQ_ItemIDPack(1, 2), KQ_ItemIDPack(3, 4)}));
}

TEST(ItemIdentityRecords, Dumps) {
    EXPECT_EQ(CapturedDump([] { KQ_ItemIDPack(0xFFFFFFFFFFFFFFFF, 12).Dump(); }),
              "[KQ_ItemIDPack]\n"
              " > _itemID : 18446744073709551615\n"
              " > _templateID : 12\n");
    KQ_ItemIDCount count;
    count._item_id = 1;
    count._count = -3;
    EXPECT_EQ(CapturedDump([&] { count.Dump(); }),
              "------------- KQ_ItemIDCount begin -------------\n"
              " > _item_id       : 1\n"
              " > _template_id   : 4294967295\n"
              " > _count         : -3\n"
              " > _status        : 0\n"
              "------------- KQ_ItemIDCount end -------------\n");
    KQ_Material material;
    material._Attribute = {3, 200};
    EXPECT_EQ(CapturedDump([&] { material.Dump(); }),
              "[KQ_Material]\n"
              " > _Attribute\n"
              " >>>> : [3]\n"
              " >>>> : [200]\n");
}

}  // namespace
