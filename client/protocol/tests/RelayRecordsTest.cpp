#include <gtest/gtest.h>

#include "client/protocol/InfoServerCodecs.h"
#include "client/protocol/LoginRecords.h"
#include "client/protocol/RelayRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

KQ_SendPlayerIDList FivesAndSevens() {
    KQ_SendPlayerIDList header;
    header.MessageId = 0x802A;
    header.PlayerIDList = {5, 7};
    return header;
}

TEST(RelayRecords, PlayerListHeaderBytes) {
    EXPECT_EQ(SerializedBytes(FivesAndSevens()), B({0, 0, 0x80, 0x2A, 0x82, 0, 0, 0, 5, 0, 0, 0, 7}));
    EXPECT_EQ(SerializedBytes(KQ_SendPlayerIDList()), B({0xFF, 0xFF, 0xFF, 0xFF, 0x80}));
    ExpectRoundTrip(FivesAndSevens(), KQ_SendPlayerIDList());
}

TEST(RelayRecords, SphereHeaderWritesTheSphereFirst) {
    KQ_SearchArea_Sphere sphere(KQ_PlayerCID(1, 2, KQ_Cluster(3, 4, 5)), Vect3DB(), 1.0f);
    sphere.Center.x = 6;
    const KQ_SendWithSphere header(0x11223344, sphere);
    const Bytes bytes = SerializedBytes(header);
    ASSERT_EQ(bytes.size(), 36u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 32), SerializedBytes(sphere));
    EXPECT_EQ(Bytes(bytes.begin() + 28, bytes.end()), B({0x3F, 0x80, 0, 0, 0x11, 0x22, 0x33, 0x44}));
    ExpectRoundTrip(header, KQ_SendWithSphere(0, KQ_SearchArea_Sphere()));
}

TEST(RelayRecords, ErrorReport) {
    EXPECT_EQ(SerializedBytes(KQ_Error(3, "")), B({0, 0, 0, 3, 0x80}));
    EXPECT_EQ(SerializedBytes(KQ_Error(1, "ab")), B({0, 0, 0, 1, 0x82, 'a', 'b'}));
    ExpectRoundTrip(KQ_Error(2, "unknown mover"), KQ_Error(0, "old"));
}

// Header and body share one buffer with nothing between them; the reader takes
// the header with its field reader and the body from the next byte.
TEST(RelayRecords, RelayedMessageIsHeaderThenBody) {
    KQ_ResultMsg body(0x10, 0x20);
    body.resultValue[0] = 99;

    serialbuffer message;
    {
        serializer s;
        s.BeginWrite(message);
        ASSERT_TRUE(record::WriteFields(s, FivesAndSevens()));
    }
    {
        serializer s;
        s.BeginWrite(message);
        ASSERT_TRUE(WriteResultMsgFields(s, body));
    }
    EXPECT_EQ(message.Bytes(), Concat({SerializedBytes(FivesAndSevens()), SerializedBytes(body)}));

    KQ_SendPlayerIDList header;
    KQ_ResultMsg readBody;
    ASSERT_TRUE(header.Deserialize(message));
    ASSERT_TRUE(readBody.Deserialize(message));
    EXPECT_EQ(header.PlayerIDList, (std::vector<std::uint32_t>{5, 7}));
    EXPECT_EQ(readBody.resultValue[0], 99u);
    EXPECT_EQ(message.Remaining(), 0u);
}

TEST(InfoServerCodecs, Values) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    ASSERT_TRUE(WriteUInt32Value(out, 0x01020304));
    out.End();
    EXPECT_EQ(buffer.Bytes(), B({1, 2, 3, 4}));

    serialbuffer body(B({0, 0, 0, 1, 0, 0, 0, 2, 0x81, 'T', 0, 1, 0x12, 0x34, 0x81, 'W', 0, 0x82}));
    serializer in;
    in.BeginRead(body);
    std::pair<std::uint32_t, std::uint32_t> pair;
    ASSERT_TRUE(ReadUInt32Pair(in, pair));
    EXPECT_EQ(pair, std::make_pair(1u, 2u));
    InfoTextEntry entry;
    ASSERT_TRUE(ReadInfoTextEntry(in, entry));
    EXPECT_EQ(entry.text, u"T");
    EXPECT_TRUE(entry.flag);
    EXPECT_EQ(entry.number, 0x1234);
    std::u16string text;
    ASSERT_TRUE(ReadWStringValue(in, text));
    EXPECT_EQ(text, u"W");
    EXPECT_FALSE(ReadWStringValue(in, text)) << "a count of two units with no bytes left";
    EXPECT_FALSE(ReadUInt32Pair(in, pair));
}

TEST(RelayRecords, Dumps) {
    EXPECT_EQ(CapturedDump([] { FivesAndSevens().Dump(); }),
              "+[ KQ_SendPlayerIDList ] Dump call start\n"
              " MessageId     : 32810\n"
              " PlayerIDList  : 2 \n"
              " PlayerID[0] : 5 \n"
              " PlayerID[1] : 7 \n"
              "+[ KQ_SendPlayerIDList ] Dump call End\n");

    const std::string sphereDump = CapturedDump(
        [] { KQ_SendWithSphere(9, KQ_SearchArea_Sphere(KQ_PlayerCID(), Vect3DB(), 0.5f)).Dump(); });
    EXPECT_EQ(sphereDump.substr(0, 57),
              "+[ KQ_SendWithSphere ] Dump start\n"
              "[KQ_SearchArea_Sphere]\n");
    EXPECT_NE(sphereDump.find(" >radius 0.500000\n"
                              " >> MessageId     : 9\n"
                              "+[ KQ_SendWithSphere ] Dump end\n"),
              std::string::npos)
        << sphereDump;

    EXPECT_EQ(CapturedDump([] { KQ_Error(4, "lost").Dump(); }),
              "[KQ_Error Dump]\n"
              " >> error_level     : 4\n"
              " >> error_string    : lost\n");
}

}  // namespace
