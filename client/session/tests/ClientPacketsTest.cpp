/*
 * Pins the wire bytes, the early-ending reads and the text dumps of message records. Expected
 * bytes are put together by hand and compared with what Serialize produced, so a change of field
 * order, width or default shows up as a mismatch. Reads go the other way: hand-made bodies are fed
 * to Deserialize, whole or cut short. Dumps run while a DumpCapture is alive, and Take hands back
 * the text. The last test works through MessageRecord pointers and checks rules that do not depend
 * on a record's fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/LoginRecords.h"
#include "client/session/ClientPackets.h"
#include "client/session/tests/SessionTestSupport.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/Bytes.h"

namespace {

using sessiontest::DumpCapture;
using testpeers::BodyWriter;
using Bytes = std::vector<std::uint8_t>;

const auto Serialized = [](const MessageRecord& record) { return testsupport::SerializedBytes(record); };

// The default KQ_PlayerCID on the wire: user, player, cluster, machine, socket.
BodyWriter& DefaultCID(BodyWriter& w) {
    // The user comes before the player here, the reverse of the KQ_PlayerCID constructor's order.
    // Returning the writer lets a caller go on appending after the 16 bytes.
    return w.U32(0xFFFFFFFF).U32(0xFFFFFFFF).U16(0xFFFF).U16(0xFFFF).U32(0xFFFFFFFF);
}

struct LayoutCase {
    const char* what;
    // A callable, so the record is built and written only when the loop reaches its case.
    std::function<Bytes()> serialize;
    Bytes expected;
};

TEST(ClientPackets, TravelInTheirWireLayouts) {
    BodyWriter action;
    // The inner U32 is the message id, which must be written before the CID; the two after it are
    // the status and the action id, 28 bytes in all.
    DefaultCID(action.U32(0xFFFFFFFF)).U32(0xFFFFFFFF).U32(0xFFFFFFFF);
    BodyWriter packet;
    DefaultCID(packet.U32(0xFFFFFFFF));
    KQ_SendTargetSwapItem offer;
    // Different ids for the two players, so that swapping them on the wire would be noticed.
    offer.sourcePlayerID = 3;
    offer.targetPlayerID = 4;
    offer.item._item_id = 9;
    // The forced move is four bare words with no message id or CID in front. Its -20 travels as
    // 32-bit two's complement: 0x100000000 - 0x14 = 0xFFFFFFEC. The offered item sets only three
    // fields, so the rest of its row pins the item's defaults. That row captures offer by
    // reference, so offer has to outlive the loop.
    const LayoutCase cases[] = {
        {"client packet", [] { return Serialized(KQC_ClientPacket()); }, packet.Bytes()},
        {"default action packet", [] { return Serialized(KQC_ActionPacket()); }, action.Bytes()},
        {"forced move", [] { return Serialized(KQC_CompulsionMove(7, 100, -20, 5)); },
         testpeers::Words({0x00000007, 0x00000064, 0xFFFFFFEC, 0x00000005})},
        {"offered item", [&] { return Serialized(offer); },
         BodyWriter()
             .U32(3)
             .U32(4)
             .U64(9)
             .U64(0)
             .U32(0xFFFFFFFF)
             .U32(0xFFFFFFFF)
             .U32(0xFFFFFFFF)
             .WideText(u"")
             .WideText(u"")
             .WideText(u"")
             .Count(0)
             .Count(0)
             .Count(0)
             .Bytes()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.serialize(), c.expected) << c.what;
}

TEST(ClientPackets, AnActionPacketHeldAsAClientPacketStillTravelsWhole) {
    KQ_PlayerCID cid(0x11, 5, KQ_Cluster(0x22, 0, 0));
    // Held through the base type on purpose: if Serialize were not dispatched to the real type,
    // the output would stop after the 20 bytes of id and CID, and the trailing 3 and 4 would be
    // lost.
    const std::unique_ptr<KQC_ClientPacket> held = std::make_unique<KQC_ActionPacket>(0, cid, 3, 4);
    BodyWriter expected;
    expected.U32(0).U32(5).U32(0x11).U16(0x22).U16(0).U32(0).U32(3).U32(4);
    EXPECT_EQ(Serialized(*held), expected.Bytes());

    // Reads the hand-written bytes rather than the record's own output, so a mistake made alike in
    // the writer and the reader cannot cancel out.
    serialbuffer in(expected.Bytes());
    KQC_ActionPacket read;
    EXPECT_TRUE(read.Deserialize(in));
    EXPECT_EQ(read.sender.playerID, 0x11u);
    EXPECT_EQ(read.AcitonStatus, 3);
    EXPECT_EQ(read.ActionID, 4);
}

TEST(ClientPackets, ABodyThatEndsEarlyIsAFailedRead) {
    BodyWriter body;
    DefaultCID(body.U32(0)).U32(3);  // stops after AcitonStatus
    serialbuffer cut(body.Bytes());
    KQC_ActionPacket action;
    EXPECT_FALSE(action.Deserialize(cut));
    EXPECT_EQ(action.AcitonStatus, 3);  // what was read keeps its new value
    EXPECT_EQ(action.ActionID, -1);

    // Three of the four words: source player, x and y. The read fails for want of z, yet y has
    // already been stored.
    serialbuffer three(testpeers::Words({7, 100, 0xFFFFFFEC}));
    KQC_CompulsionMove move;
    EXPECT_FALSE(move.Deserialize(three));
    EXPECT_EQ(move.Coord.y, -20);
}

TEST(ClientPackets, DumpsShowTheirOwnLinesOnce) {
    DumpCapture capture;
    KQC_ActionPacket().Dump();
    const std::string out = capture.Take();
    const std::string actionTitle = "------------- KQC_ActionPacket -------------\n";
    const std::string packetTitle = "------------- KQC_ClientPacket -------------\n";
    // The title is at position 0 and its last occurrence ends the text, so the dump is framed by
    // it on both sides.
    EXPECT_EQ(out.find(actionTitle), 0u);
    EXPECT_EQ(out.rfind(actionTitle), out.size() - actionTitle.size());
    EXPECT_NE(out.find(packetTitle + "ClientMsgId             : -1\n"), std::string::npos);
    // The two fields stand directly before the closing title, with nothing of the base packet's
    // dump between or after them.
    EXPECT_NE(out.find("AcitonStatus            : -1\nActionID                : -1\n" + actionTitle),
              std::string::npos);
}

struct DumpCase {
    const char* what;
    std::function<void()> dump;
    std::string opening;  // the dump's first lines
    std::string closing;  // its last line; empty when it has none of its own
};

TEST(ClientPackets, DumpsOpenAndCloseWithTheirOwnLines) {
    const std::string packetTitle = "------------- KQC_ClientPacket -------------\n";
    const std::string moveTitle = "++++++++++++++ KQC_CompulsionMove Dump ++++++++++++++ \n";
    KQ_SendTargetSwapItem offer;
    offer.sourcePlayerID = 3;
    offer.targetPlayerID = 4;
    const DumpCase cases[] = {
        {"client packet", [] { KQC_ClientPacket().Dump(); }, packetTitle + "ClientMsgId             : -1\n",
         packetTitle},
        {"forced move", [] { KQC_CompulsionMove(7, 100, -20, 5).Dump(); },
         moveTitle + "SrcPlayerID      : 7\n", moveTitle},
        {"offered item", [&] { offer.Dump(); },
         "++++++++++++++ KQ_SendTargetSwapItem Dump ++++++++++++++ \n"
         "TargetTemplateID      : 3\nTargetTemplateID      : 4\n",
         ""},
    };
    for (const auto& c : cases) {
        DumpCapture capture;
        c.dump();
        const std::string out = capture.Take();
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a prefix test.
        EXPECT_EQ(out.rfind(c.opening, 0), 0u) << c.what << "\n" << out;
        if (!c.closing.empty()) {
            // Each opening contains its closing title, so output longer than the opening is also
            // longer than the closing. The subtraction below then cannot wrap round, which is why
            // this is an ASSERT.
            ASSERT_GT(out.size(), c.opening.size()) << c.what;
            EXPECT_EQ(out.substr(out.size() - c.closing.size()), c.closing) << c.what;
        }
    }
    // One line for each coordinate, showing its value.
    DumpCapture capture;
    KQC_CompulsionMove(7, 100, -20, 5).Dump();
    std::istringstream lines(capture.Take());
    std::vector<std::string> shown;
    for (std::string line; std::getline(lines, line);) shown.push_back(line);
    // Title, source player, three coordinates, title. The ASSERT guards the indexes used below.
    ASSERT_EQ(shown.size(), 6u);
    // The leading space is part of the match, so a longer number that merely ends in these digits
    // does not pass.
    EXPECT_TRUE(shown[2].ends_with(" 100")) << shown[2];
    EXPECT_TRUE(shown[3].ends_with(" -20")) << shown[3];
    EXPECT_TRUE(shown[4].ends_with(" 5")) << shown[4];
}

// Records the session decodes; each must refuse an empty body and write the same bytes twice.
TEST(SessionRecords, AnEmptyBodyIsRefusedAndASecondWriteGivesTheSameBytes) {
    std::vector<std::pair<const char*, std::unique_ptr<MessageRecord>>> records;
    records.emplace_back("KQ_PlayerCoordDataList", std::make_unique<KQ_PlayerCoordDataList>());
    records.emplace_back("KQ_ItemCoordDataList", std::make_unique<KQ_ItemCoordDataList>());
    records.emplace_back("KQ_UpdateSpaceItem", std::make_unique<KQ_UpdateSpaceItem>());
    records.emplace_back("KQ_SpaceItemLockControl", std::make_unique<KQ_SpaceItemLockControl>());
    records.emplace_back("KQ_ResultContainerItemList", std::make_unique<KQ_ResultContainerItemList>());
    records.emplace_back("LS_SysTicketPacket", std::make_unique<LS_SysTicketPacket>());
    records.emplace_back("KQC_ClientPacket", std::make_unique<KQC_ClientPacket>());
    records.emplace_back("KQC_ActionPacket", std::make_unique<KQC_ActionPacket>());
    for (auto& [name, record] : records) {
        serialbuffer empty;
        // The refused read comes first, so the writes below also show that a record can still be
        // serialized after a failed read.
        EXPECT_FALSE(record->Deserialize(empty)) << name;
        serialbuffer out;
        ASSERT_TRUE(record->Serialize(out)) << name;
        const Bytes first = out.Bytes();
        // Goes into the same buffer as the first write. Serialize therefore has to replace the
        // contents; if it appended, the bytes would be there twice.
        ASSERT_TRUE(record->Serialize(out)) << name;
        EXPECT_EQ(out.Bytes(), first) << name;
    }
}

}  // namespace
