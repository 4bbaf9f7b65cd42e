#include <gtest/gtest.h>

#include "client/protocol/ProductionRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"
#include "tests/support/Text.h"

namespace {

using testsupport::Narrow;
using testsupport::Wide;

TEST(ProductionRecords, DefaultsSerialiseToTheirKnownBytes) {
    const Bytes material = Concat(
        {B({0, 0, 0, 7}), Repeat(0xFF, 4), Repeat(0, 16), Repeat(0xFF, 4), B({0, 0, 0, 0x0B}), Repeat(0, 8)});
    EXPECT_EQ(material.size(), 40u);
    EXPECT_EQ(SerializedBytes(KQ_ProductMaterial()), material);

    const Bytes order = SerializedBytes(KQ_RequestProductItem());
    EXPECT_EQ(order, Concat({Repeat(0, 4), Repeat(0xFF, 20), Repeat(0, 4), Repeat(0, 8), B({0, 0, 0, 0x0B}),
                             Repeat(0xFF, 4), B({0x80}), B({0xFF, 0x00}), Repeat(0, 8)}));
    EXPECT_EQ(order.size(), 55u);

    EXPECT_EQ(SerializedBytes(KQ_ReserveContainer()),
              Concat({Repeat(0, 4), Repeat(0xFF, 4), Repeat(0, 8), B({0, 0, 0, 0x0B}), Repeat(0xFF, 24),
                      Repeat(0, 6)}));
}

// Every field holds its position in the table, so two fields of one width that trade places show in the
// bytes and the dumps (the defaults cannot tell them apart).
KQ_ProductMaterial FilledProductMaterial() {
    KQ_ProductMaterial material;
    material._item_state = 1;
    material._item_template_id = 2;
    material._item_id = 3;
    material._container_id = 4;
    material._container_template_id = 5;
    material._root_type = 6;
    material._number = 7;
    return material;
}

KQ_RequestProductItem FilledRequestProductItem() {
    KQ_RequestProductItem order;
    order._section = 1;
    order._code = 2;
    order._player_id = 3;
    order._town_id = 4;
    order._factory_id = 5;
    order._atr_id = 6;
    order._product_template_id = 7;
    order._product_number = 8;
    order._product_container_id = 9;
    order._root_type = 10;
    order._product_time = 11;
    order._color_index = 12;
    order._improve_level = 13;
    order._target_item_id = 14;
    return order;
}

KQ_ReserveContainer FilledReserveContainer() {
    KQ_ReserveContainer cancel;
    cancel._section = 1;
    cancel._code = 2;
    cancel._player_id = 3;
    cancel._product_container_id = 4;
    cancel._root_type = 5;
    cancel._product_template_id = 6;
    cancel._town_id = 7;
    cancel._atr_id = 8;
    cancel._factory_id = 9;
    cancel._product_time = 10;
    cancel._product_number = 11;
    cancel._status = 12;
    cancel._reserve = 13;
    return cancel;
}

TEST(ProductionRecords, FieldsTravelInTableOrder) {
    struct Case {
        const char* what;
        Bytes actual;
        Bytes expected;
    };
    const Case cases[] = {
        {"KQ_ProductMaterial", SerializedBytes(FilledProductMaterial()),
         Concat({BigEndian(4, 1), BigEndian(4, 2), BigEndian(8, 3), BigEndian(8, 4), BigEndian(4, 5),
                 BigEndian(4, 6), BigEndian(8, 7)})},
        {"KQ_RequestProductItem", SerializedBytes(FilledRequestProductItem()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(4, 4), BigEndian(4, 5),
                 BigEndian(4, 6), BigEndian(4, 7), BigEndian(4, 8), BigEndian(8, 9), BigEndian(4, 10),
                 BigEndian(4, 11), B({0x80}), B({12, 13}), BigEndian(8, 14)})},
        {"KQ_ReserveContainer", SerializedBytes(FilledReserveContainer()),
         Concat({BigEndian(2, 1), BigEndian(2, 2), BigEndian(4, 3), BigEndian(8, 4), BigEndian(4, 5),
                 BigEndian(4, 6), BigEndian(4, 7), BigEndian(4, 8), BigEndian(4, 9), BigEndian(4, 10),
                 BigEndian(4, 11), BigEndian(2, 12), BigEndian(4, 13)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(ProductionRecords, OrderCarriesItsMaterialsBeforeTheColour) {
    KQ_RequestProductItem order = FilledRequestProductItem();
    order._material_idpack_list.resize(2);
    order._material_idpack_list[1]._number = 3;
    order._color_index = 4;
    const Bytes bytes = SerializedBytes(order);
    ASSERT_EQ(bytes.size(), 55u + 80u);
    EXPECT_EQ(bytes[44], 0x82);
    EXPECT_EQ(Bytes(bytes.begin() + 45, bytes.begin() + 85), SerializedBytes(KQ_ProductMaterial()));
    EXPECT_EQ(bytes[125], 4);
    EXPECT_EQ(Bytes(bytes.begin() + 126, bytes.end()), Concat({B({13}), BigEndian(8, 14)}));
    ExpectRoundTrip(order, KQ_RequestProductItem());
}

TEST(ProductionRecords, MaterialSequenceKeepsTheMaterialsReadBeforeAFailure) {
    KQ_ProductMaterial first;
    first._item_id = 11;
    serialbuffer in(
        Concat({B({0x83}), SerializedBytes(first), SerializedBytes(KQ_ProductMaterial()), Repeat(0, 39)}));
    std::vector<KQ_ProductMaterial> materials(4);
    serializer s;
    s.BeginRead(in);
    EXPECT_FALSE(ReadProductMaterialSequence(s, materials));
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]._item_id, 11u);
}

TEST(ProductionRecords, OrderTextFormat) {
    struct Case {
        std::uint16_t section;
        std::uint8_t color;
        std::uint8_t improve;
        const char* tail;  // the last two values
    };
    const Case cases[] = {
        {9, 3, 2, ",0,2"}, {8, 3, 2, ",0,2"}, {10, 3, 2, ",0,2"}, {7, 3, 2, ",0,3"}, {11, 255, 1, ",0,255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        KQ_RequestProductItem order;
        order._section = c.section;
        order._color_index = c.color;
        order._improve_level = c.improve;
        std::u16string text = u"old";
        order.FormatProductOrderText(text);
        const std::string narrow = Narrow(text);
        const std::string head = "1," + std::to_string(c.section) + ",";
        EXPECT_EQ(narrow.substr(0, head.size()), head);
        EXPECT_EQ(narrow.substr(narrow.size() - std::string(c.tail).size()), c.tail);
    }

    std::u16string text;
    KQ_RequestProductItem().FormatProductOrderText(text);
    EXPECT_EQ(Narrow(text), "1,0,4294967295,4294967295,4294967295,4294967295,4294967295,0,0,255");

    FormatProductOrderText(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0,
                           255, text);
    EXPECT_EQ(text.size(), 79u);
}

struct ParseCase {
    const char* what;
    const char* text;
    bool ok;
    ProductRequestHeader expected;
};

ProductRequestHeader Header(std::uint16_t section, std::uint32_t productTemplate, std::uint32_t town,
                            std::uint32_t atr, std::uint32_t factory, std::uint32_t time,
                            std::uint32_t number, std::uint16_t code, std::uint32_t reserve) {
    ProductRequestHeader h;
    h._section = section;
    h._product_template_id = productTemplate;
    h._town_id = town;
    h._atr_id = atr;
    h._factory_id = factory;
    h._product_time = time;
    h._product_number = number;
    h._code = code;
    h._reserve = reserve;
    return h;
}

void ExpectHeader(const ProductRequestHeader& actual, const ProductRequestHeader& expected) {
    EXPECT_EQ(actual._section, expected._section);
    EXPECT_EQ(actual._product_template_id, expected._product_template_id);
    EXPECT_EQ(actual._town_id, expected._town_id);
    EXPECT_EQ(actual._atr_id, expected._atr_id);
    EXPECT_EQ(actual._factory_id, expected._factory_id);
    EXPECT_EQ(actual._product_time, expected._product_time);
    EXPECT_EQ(actual._product_number, expected._product_number);
    EXPECT_EQ(actual._code, expected._code);
    EXPECT_EQ(actual._reserve, expected._reserve);
}

TEST(ProductionRecords, OrderTextParse) {
    const ProductRequestHeader unchanged;
    const ParseCase cases[] = {
        {"a whole text", "1,9,100,2,3,4,500,1,0,2", true, Header(9, 100, 2, 3, 4, 500, 1, 0, 2)},
        {"the largest values", "1,65535,4294967295,1,1,1,1,1,65535,4294967295", true,
         Header(65535, 0xFFFFFFFF, 1, 1, 1, 1, 1, 65535, 0xFFFFFFFF)},
        {"a text that stops early", "1,9,100", true,
         Header(9, 100, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0)},
        {"trailing text is ignored", "1,9,100,2,3,4,500,1,0,2,77x", true,
         Header(9, 100, 2, 3, 4, 500, 1, 0, 2)},
        {"a letter first", "x1,9,100", false, unchanged},
        {"an empty text", "", true, unchanged},
        {"a sign first", "-1,9", false, unchanged},
        {"a blank first", " 1,9", false, unchanged},
        {"a 16-bit value that does not fit", "1,65536,100", true, unchanged},
        {"a 32-bit value that does not fit", "1,9,4294967296,2", true,
         Header(9, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0)},
        {"a first value that does not fit", "99999999999999999999999,9", false, unchanged},
        {"another separator", "1;9,100", true, unchanged},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProductRequestHeader header;
        EXPECT_EQ(header.ParseProductOrderText(Wide(c.text)), c.ok);
        ExpectHeader(header, c.expected);
    }
}

TEST(ProductionRecords, CancelTakesTheOrderFromTheText) {
    KQ_ReserveContainer cancel;
    cancel._section = 4;
    cancel._code = 5;
    cancel._player_id = 6;
    cancel._product_container_id = 7;
    ASSERT_TRUE(cancel.ParseProductOrderText(u"1,9,100,2,3,4,500,1,0,2"));
    EXPECT_EQ(cancel._status, 9);
    EXPECT_EQ(cancel._product_template_id, 100u);
    EXPECT_EQ(cancel._town_id, 2u);
    EXPECT_EQ(cancel._atr_id, 3u);
    EXPECT_EQ(cancel._factory_id, 4u);
    EXPECT_EQ(cancel._product_time, 500u);
    EXPECT_EQ(cancel._product_number, 1u);
    EXPECT_EQ(cancel._reserve, 2u);
    EXPECT_EQ(cancel._section, 4);
    EXPECT_EQ(cancel._code, 5);
    EXPECT_EQ(cancel._player_id, 6u);
    EXPECT_EQ(cancel._product_container_id, 7u);
    EXPECT_EQ(cancel._root_type, 11);

    KQ_RequestProductItem order;
    order._section = 8;
    order._product_template_id = 4000;
    order._town_id = 1;
    order._atr_id = 2;
    order._factory_id = 3;
    order._product_time = 600;
    order._product_number = 2;
    order._improve_level = 5;
    std::u16string text;
    order.FormatProductOrderText(text);
    KQ_ReserveContainer fromOrder;
    ASSERT_TRUE(fromOrder.ParseProductOrderText(text));
    EXPECT_EQ(fromOrder._status, 8);
    EXPECT_EQ(fromOrder._product_template_id, 4000u);
    EXPECT_EQ(fromOrder._product_time, 600u);
    EXPECT_EQ(fromOrder._product_number, 2u);
    EXPECT_EQ(fromOrder._reserve, 5u);
}

TEST(ProductionRecords, Dumps) {
    KQ_ProductMaterial material = FilledProductMaterial();
    material._item_id = 0x100000000;
    material._root_type = -3;
    const std::string materialDump =
        "---------- KQ_ProductMaterial Start ----------\n"
        " > _item_state            : 1\n"
        " > _item_id               : 4294967296\n"
        " > _item_template_id      : 2\n"
        " > _container_id          : 4\n"
        " > _container_template_id : 5\n"
        " > _root_type             : -3\n"
        " > _number                : 7\n"
        "---------- KQ_ProductMaterial End ----------\n";
    EXPECT_EQ(CapturedDump([&] { material.Dump(); }), materialDump);

    KQ_RequestProductItem order = FilledRequestProductItem();
    order._product_number = 0xFFFFFFFF;
    order._material_idpack_list = {material};
    EXPECT_EQ(CapturedDump([&] { order.Dump(); }),
              "---------- KQ_RequestProductItem Start ----------\n"
              " > _section                       : 1\n"
              " > _code                          : 2\n"
              " > _player_id                     : 3\n"
              " > _town_id                       : 4\n"
              " > _factory_id                    : 5\n"
              " > _atr_id                        : 6\n"
              " > _product_template_id           : 7\n"
              " > _product_number                : -1\n"
              " > _product_container_id          : 9\n"
              " > _root_type                     : 10\n"
              " > _product_time                  : 11\n"
              " > _material_idpack_list\n" +
                  materialDump +
                  " > _color_index                   : 12\n"
                  " > _improve_level                 : 13\n"
                  " > _target_item_id                : 14\n"
                  "---------- KQ_RequestProductItem End ----------\n");

    const std::string cancelDump = CapturedDump([] { FilledReserveContainer().Dump(); });
    EXPECT_NE(
        cancelDump.find(" > _product_container_id          : 4\n > _root_type                     : 5\n"),
        std::string::npos);
    EXPECT_NE(
        cancelDump.find(" > _status                        : 12\n > _reserve                       : 13\n"
                        "---------- KQ_ReserveContainer End ----------\n"),
        std::string::npos);
}

}  // namespace
