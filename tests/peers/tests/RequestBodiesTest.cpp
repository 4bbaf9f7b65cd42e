// The request readers against bodies written by hand from the record layouts, and the password's cipher
// against the published Blowfish vector and the client's own login record.
#include "tests/peers/RequestBodies.h"

#include <gtest/gtest.h>

#include <string_view>

#include "client/protocol/LoginRecords.h"
#include "platform/text/Utf8.h"

namespace testpeers {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::string_view_literals;

// Account "ab", version 4233, an 8-byte pass key.
const Bytes kLogin = {0x82, 'a', 0, 'b', 0, 0x00, 0x00, 0x10, 0x89, 0x88, 1, 2, 3, 4, 5, 6, 7, 8};
// Ticket 0x5A17C3E9, user 77, player 501, cluster 2, machine 3, one value (9).
const Bytes kReservation = {0x5A, 0x17, 0xC3, 0xE9, 0, 0,    0, 77, 0, 0, 0x01,
                            0xF5, 0,    2,    0,    3, 0x81, 0, 0,  0, 9};
// Section 1, code 0, player 501, ticket 0x5A17C3E9, status 6, name "Aki", nationality 1, address "1.2".
const Bytes kGameLogin = {0, 1,    0,   0, 0,   0, 0x01, 0xF5, 0x5A, 0x17, 0xC3, 0xE9, 0,   0,  0,
                          6, 0x83, 'A', 0, 'k', 0, 'i',  0,    0,    1,    0x83, '1',  '.', '2'};
// Id (501, 0), type 1.
const Bytes kId = {0, 0, 0, 0, 0, 0, 0x01, 0xF5, 1};
// Player 501, item 1003, container 1000, template 9, container template 4, root type 11, position 2.
const Bytes kItemInfo = {0, 0, 0, 0,    0,    0, 0x01, 0xF5, 0, 0, 0, 0, 0, 0, 0x03, 0xEB, 0,  0, 0,
                         0, 0, 0, 0x03, 0xE8, 0, 0,    0,    9, 0, 0, 0, 4, 0, 0,    0,    11, 2};
// Coord (400, -4, 132), Rotate (0, 0x4000, -1), player 501, machine 0xFFFF, cluster 2, vehicle 7 of
// template 9, rank 3, kind 1, action state 0x1203, player state 1, nationality 2, check sum 0x0A0B0C0D,
// team 0xFFFFFFFF.
const Bytes kCoordinate = {0,    0,    0x01, 0x90, 0xFF, 0xFF, 0xFF, 0xFC, 0,    0,    0,    0x84,
                           0,    0,    0x40, 0,    0xFF, 0xFF, 0,    0,    0x01, 0xF5, 0xFF, 0xFF,
                           0,    2,    0,    0,    0,    7,    0,    0,    0,    9,    3,    1,
                           0x12, 0x03, 1,    2,    0x0A, 0x0B, 0x0C, 0x0D, 0xFF, 0xFF, 0xFF, 0xFF};

// Section 7, player 501, item 1003 from container 1002 into 1000, templates 9, 4 and 5, 3 units, positions
// 255 and 0.
const Bytes kMoveItem = {0, 7, 0, 0, 0,    0,    0x01, 0xF5, 0, 0, 0, 0, 0,    0,    0x03, 0xEB, 0,    0,
                         0, 0, 0, 0, 0x03, 0xEA, 0,    0,    0, 0, 0, 0, 0x03, 0xE8, 0,    0,    0,    9,
                         0, 0, 0, 4, 0,    0,    0,    5,    0, 0, 0, 0, 0,    0,    0,    3,    0xFF, 0};
// Section 1, player 501, item 1003 from container 1000, old item and container 0, 4 units, templates 9 and 4,
// root type 0, coordinate (400, -4, 0), rotation (0, 0x4000, -1), position 255.
const Bytes kPutDownItem = {0,    1,    0,    0,    0, 0, 0x01, 0xF5, 0, 0, 0,    0, 0,    0,    0x03, 0xEB,
                            0,    0,    0,    0,    0, 0, 0x03, 0xE8, 0, 0, 0,    0, 0,    0,    0,    0,
                            0,    0,    0,    0,    0, 0, 0,    0,    0, 0, 0,    0, 0,    0,    0,    4,
                            0,    0,    0,    9,    0, 0, 0,    4,    0, 0, 0,    0, 0,    0,    0x01, 0x90,
                            0xFF, 0xFF, 0xFF, 0xFC, 0, 0, 0,    0,    0, 0, 0x40, 0, 0xFF, 0xFF, 0xFF};
// Section 4, player 501, world item 9000 into container 1000, out of root space container 77, 2 units,
// templates 9 and 4, root type 0, position 255.
const Bytes kPickUpItem = {0, 4, 0, 0,    0,    0,    0x01, 0xF5, 0, 0, 0, 0, 0, 0, 0x23, 0x28, 0, 0,
                           0, 0, 0, 0,    0x03, 0xE8, 0,    0,    0, 0, 0, 0, 0, 0, 0,    0,    0, 0,
                           0, 0, 0, 0x4D, 0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0,    0,    0, 0,
                           0, 2, 0, 0,    0,    9,    0,    0,    0, 4, 0, 0, 0, 0, 0xFF};

// Feeds three hand-written bodies to their readers. Numbers stand most significant byte first, and
// neighbouring fields mostly hold different values (1003, 1002, 1000, then 9, 4, 5), so a reader
// that swaps two of them or starts a field at the wrong byte gets a wrong number here.
TEST(RequestBodiesTest, TheItemRequestsReadTheirFieldsFromTheLayoutsOffsets) {
    const auto move = ReadMoveItem(kMoveItem);
    // The assertion leaves the test when the reader returns an empty optional, so the dereferences
    // below always have a value behind them. The later readers are guarded the same way.
    ASSERT_TRUE(move);
    EXPECT_EQ(move->section, 7u);
    EXPECT_EQ(move->player, 501u);
    EXPECT_EQ(move->item, 1003u);
    EXPECT_EQ(move->sourceContainer, 1002u);
    EXPECT_EQ(move->targetContainer, 1000u);
    EXPECT_EQ(move->itemTemplate, 9u);
    EXPECT_EQ(move->sourceContainerTemplate, 4u);
    EXPECT_EQ(move->targetContainerTemplate, 5u);
    // The count takes eight bytes, unlike the four-byte templates before it. Reading only four
    // would give 0 here and shift both positions that follow.
    EXPECT_EQ(move->count, 3u);
    EXPECT_EQ(move->sourcePosition, 255u);
    EXPECT_EQ(move->targetPosition, 0u);
    const auto putDown = ReadPutDownItem(kPutDownItem);
    ASSERT_TRUE(putDown);
    EXPECT_EQ(putDown->section, 1u);
    EXPECT_EQ(putDown->item, 1003u);
    EXPECT_EQ(putDown->container, 1000u);
    // Sixteen zero bytes, the old item and old container, lie between the container and the count.
    // The 4 comes out only if the reader steps over both.
    EXPECT_EQ(putDown->count, 4u);
    EXPECT_EQ(putDown->itemTemplate, 9u);
    EXPECT_EQ(putDown->containerTemplate, 4u);
    EXPECT_EQ(putDown->coord[0], 400);
    // Coordinates are signed 32-bit numbers: FF FF FF FC is -4, where an unsigned reading would
    // give 4294967292.
    EXPECT_EQ(putDown->coord[1], -4);
    EXPECT_EQ(putDown->rotation[1], 0x4000);
    // The body ends in FF FF FF. The first two bytes are the signed 16-bit third angle, -1, and
    // the last one is the unsigned position, 255, so the same bit pattern has to be read in two
    // ways.
    EXPECT_EQ(putDown->rotation[2], -1);
    EXPECT_EQ(putDown->position, 255u);
    const auto pickUp = ReadPickUpItem(kPickUpItem);
    ASSERT_TRUE(pickUp);
    EXPECT_EQ(pickUp->section, 4u);
    // The item's low bytes are 23 28, and 0x23 * 256 + 0x28 = 8960 + 40 = 9000.
    EXPECT_EQ(pickUp->item, 9000u);
    EXPECT_EQ(pickUp->playerContainer, 1000u);
    // This eight-byte container id has eight zero bytes on either side, so a reader that is off by
    // one whole field would return 0 instead of 77.
    EXPECT_EQ(pickUp->rootSpaceContainer, 77u);
    EXPECT_EQ(pickUp->count, 2u);
    EXPECT_EQ(pickUp->playerContainerTemplate, 4u);
    EXPECT_EQ(pickUp->position, 255u);
}

// Covers the remaining readers, among them the bodies with counted parts, where the offset of a
// later field depends on the length of an earlier one.
TEST(RequestBodiesTest, EachReaderTakesItsFieldsFromTheLayoutsOffsets) {
    const auto login = ReadSystemLogin(kLogin);
    ASSERT_TRUE(login);
    // Text and numbers differ in byte order: the units of the account are little-endian ('a', 0),
    // while the version after them is big-endian, 00 00 10 89 = 0x1089 = 4233.
    EXPECT_EQ(login->account, u"ab");
    EXPECT_EQ(login->version, 4233u);
    // The byte 0x88 stands before eight key bytes just as 0x82 stands before two text units, so
    // its low bits count elements and not bytes. The parentheses keep the preprocessor from
    // splitting the braced list at its commas.
    EXPECT_EQ(login->passkey, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    const auto reservation = ReadReservation(kReservation);
    ASSERT_TRUE(reservation);
    EXPECT_EQ(reservation->ticket, 0x5A17C3E9u);
    EXPECT_EQ(reservation->user, 77u);
    EXPECT_EQ(reservation->player, 501u);
    EXPECT_EQ(reservation->cluster, 2u);
    EXPECT_EQ(reservation->machine, 3u);
    // The list is counted as well: 0x81 announces one value, which is then four bytes wide.
    EXPECT_EQ(reservation->values, std::vector<std::uint32_t>{9});
    const auto game = ReadGameLogin(kGameLogin);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->section, 1u);
    EXPECT_EQ(game->code, 0u);
    EXPECT_EQ(game->player, 501u);
    EXPECT_EQ(game->ticket, 0x5A17C3E9u);
    EXPECT_EQ(game->status, 6u);
    EXPECT_EQ(game->name, u"Aki");
    EXPECT_EQ(game->nationality, 1u);
    // The address has the same count byte as the name, 0x83, but one byte per character where the
    // name has two: three bytes follow here, six there.
    EXPECT_EQ(game->address, "1.2");
    const auto id = ReadId(kId);
    ASSERT_TRUE(id);
    EXPECT_EQ(id->id, 501u);
    EXPECT_EQ(id->type, 1u);
    const auto item = ReadItemInfo(kItemInfo);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->player, 501u);
    EXPECT_EQ(item->item, 1003u);
    // The template starts at byte 24, after three eight-byte ids: player, item and a container
    // that lies between the item and this field.
    EXPECT_EQ(item->itemTemplate, 9u);
    const auto coordinate = ReadCoordinate(kCoordinate);
    ASSERT_TRUE(coordinate);
    EXPECT_EQ(coordinate->position[0], 400);
    EXPECT_EQ(coordinate->position[1], -4);
    EXPECT_EQ(coordinate->position[2], 132);
    // Angles are two bytes wide where positions are four, so the rotation fills bytes 12 to 17 and
    // the player starts at byte 18.
    EXPECT_EQ(coordinate->rotation[0], 0);
    EXPECT_EQ(coordinate->rotation[1], 0x4000);
    EXPECT_EQ(coordinate->rotation[2], -1);
    EXPECT_EQ(coordinate->player, 501u);
    // FF FF is 65535 here, although the same two bytes are -1 as the third angle: the machine
    // number must stay unsigned.
    EXPECT_EQ(coordinate->machine, 0xFFFFu);
    EXPECT_EQ(coordinate->cluster, 2u);
    EXPECT_EQ(coordinate->vehicle, 7u);
    EXPECT_EQ(coordinate->vehicleTemplate, 9u);
    EXPECT_EQ(coordinate->rank, 3u);
    EXPECT_EQ(coordinate->kind, 1u);
    EXPECT_EQ(coordinate->actionState, 0x1203u);
    EXPECT_EQ(coordinate->playerState, 1u);
    EXPECT_EQ(coordinate->nationality, 2u);
    // Four different bytes, so a wrong byte order or a shifted start changes the number.
    EXPECT_EQ(coordinate->equipmentSum, 0x0A0B0C0Du);
    EXPECT_EQ(coordinate->team, 0xFFFFFFFFu);
}

// Holds the readers to the exact length of a body. The readers return different optional types, so
// captureless lambdas reduce them to one function pointer type that fits a single table.
TEST(RequestBodiesTest, ABodyOneByteShortOrLongDoesNotRead) {
    const struct {
        const char* record;
        Bytes body;
        bool (*reads)(const Bytes&);
    } cases[] = {
        {"login", kLogin, [](const Bytes& b) { return ReadSystemLogin(b).has_value(); }},
        {"reservation", kReservation, [](const Bytes& b) { return ReadReservation(b).has_value(); }},
        {"game login", kGameLogin, [](const Bytes& b) { return ReadGameLogin(b).has_value(); }},
        {"id", kId, [](const Bytes& b) { return ReadId(b).has_value(); }},
        {"item info", kItemInfo, [](const Bytes& b) { return ReadItemInfo(b).has_value(); }},
        {"coordinate", kCoordinate, [](const Bytes& b) { return ReadCoordinate(b).has_value(); }},
        {"move item", kMoveItem, [](const Bytes& b) { return ReadMoveItem(b).has_value(); }},
        {"put down item", kPutDownItem, [](const Bytes& b) { return ReadPutDownItem(b).has_value(); }},
        {"pick up item", kPickUpItem, [](const Bytes& b) { return ReadPickUpItem(b).has_value(); }},
    };
    for (const auto& c : cases) {
        // The whole body has to read first; otherwise a reader that refuses everything would pass
        // the two checks below.
        EXPECT_TRUE(c.reads(c.body)) << c.record;
        // Both variants are copies, so the shortened body does not affect the lengthened one.
        // Count bytes stay as they were: the short login still announces eight key bytes but holds
        // seven, and the long one has a byte left over after its last field.
        Bytes shorter = c.body, longer = c.body;
        shorter.pop_back();
        longer.push_back(0);
        EXPECT_FALSE(c.reads(shorter)) << c.record;
        EXPECT_FALSE(c.reads(longer)) << c.record;
    }
}

// Checks the cipher's bytes, its output length and its agreement with the login record. The sv
// suffix matters: it carries the length of 3, whereas a plain pointer to the same literal would
// end at its first zero unit.
TEST(RequestBodiesTest, ThePasswordsCipherIsBlowfishOverLittleEndianHalves) {
    // Three zero units and the zero unit after them: an all-zero key and block, whose published cipher
    // is 4EF99745 6198DD78, each half written back little-endian.
    EXPECT_EQ(EncipheredPassword(u"\0\0\0"sv, u"\0\0\0"sv),
              (Bytes{0x45, 0x97, 0xF9, 0x4E, 0x78, 0xDD, 0x98, 0x61}));
    // The password is enciphered with its closing zero unit and filled up to whole eight-byte
    // blocks: "c" is 2 units or 4 bytes, giving 8.
    EXPECT_EQ(EncipheredPassword(u"ab", u"c").size(), 8u);
    // Four units and the closing one make 10 bytes, which no longer fit one block and give 16.
    EXPECT_EQ(EncipheredPassword(u"ab", u"cdef").size(), 16u);
    // The client's login record enciphers the same way.
    for (const auto& [account, password] : {std::pair{u"ab", u"c"}, std::pair{u"sample", u"sample2026"}}) {
        // A fresh record for each pair, so no key is left over from the previous one. SetPassword
        // receives only the password, so the account that keys the cipher must already be in the
        // record.
        LS_SysLoginPacket login;
        login._account_name = account;
        ASSERT_TRUE(login.SetPassword(password));
        EXPECT_EQ(login._passkey, EncipheredPassword(account, password)) << platform::Utf16ToUtf8(password);
    }
}

}  // namespace
}  // namespace testpeers
