/*
 * Runs InfoServerConnection over a loopback socket against a test peer and checks the bytes of its
 * requests, the field each answer id fills, the handling of short or failed bodies, and the
 * refusal of an unknown id. Answers arrive on the receive thread, so RecordAnswer counts them in
 * globals and the fixture's Answer waits for that count before a test reads the stored fields. The
 * last test needs no connection: it reads the protocol key from a settings file in a temporary
 * folder.
 */
#include "infosvr_client/InfoServerConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "chrCommon/chrPath.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using testpeers::BodyWriter;

// Written on the receive thread and read on the test's thread, hence atomic.
std::atomic<std::uint32_t> lastAnswered{0};
std::atomic<int> answeredCount{0};
void RecordAnswer(std::uint32_t id) {
    // The id goes in before the count rises, because Answer waits for the count and then reads the
    // id. The other way round it could still see the previous id.
    lastAnswered = id;
    ++answeredCount;
}

// Polls every millisecond and gives up after five seconds, so an answer that never comes fails the
// test instead of hanging it.
bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

testpeers::Keys ShippedKeys() {
    return {testsupport::ShippedProtocolKey(), testsupport::ShippedScrambleTable()};
}

// The connection against the loopback game-server peer standing in for the info server.
class InfoServerConnectionTest : public ::testing::Test {
  protected:
    InfoServerConnectionTest() {
        // The globals outlive each fixture. Without the reset, the exact count in the unknown-id
        // test would include answers from earlier tests.
        answeredCount = 0;
        lastAnswered = 0;
    }
    void Open() {
        ASSERT_TRUE(connection.Open("127.0.0.1", peer.Port(), 0, 1));
        ASSERT_TRUE(peer.Accept());
    }
    // Sends one answer and waits until the completion routine ran for it.
    void Answer(std::uint32_t id, const BodyWriter& body) {
        // Taken before sending: a quick answer could otherwise be counted already, and the wait
        // for a higher count would time out.
        const int before = answeredCount.load();
        ASSERT_TRUE(peer.Send(id, body.Bytes()));
        ASSERT_TRUE(WaitFor([&] { return answeredCount.load() > before; }));
        EXPECT_EQ(lastAnswered.load(), id);
    }

    // Declared before the connection and so destroyed after it: the connection closes while its
    // peer still exists.
    testpeers::GameServerPeer peer{ShippedKeys()};
    InfoServerConnection connection{testsupport::ShippedProtocolKey(), testsupport::ShippedScrambleTable(),
                                    RecordAnswer};
};

TEST_F(InfoServerConnectionTest, TheStatusRequestIsCodeOneWithFourZeroBytes) {
    Open();
    connection.RequestStatus();
    const auto frame = peer.ReceiveRequest();
    // An assertion, not an expectation, since the next lines dereference the frame.
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, 1u);
    EXPECT_EQ(frame->body, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    connection.RequestServerState();
    const auto state = peer.ReceiveRequest();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->code, 0u);
}

TEST_F(InfoServerConnectionTest, EachAnswerIdStoresItsField) {
    Open();
    struct Case {
        std::uint32_t id;
        BodyWriter body;
        std::function<bool(const InfoAnswers&)> stored;
        const char* what;
    };
    // The cases share one connection and run in order, and several rest on what the one before
    // left. The failed 0x8000 carries 3 but must leave the 8 from 0x8008, the empty 0x8009 must
    // leave the 1, and the short 0x8002 follows a full one to show that its flag and number are
    // cleared. Reordering them changes what they prove.
    const Case cases[] = {
        {0x8000, BodyWriter().U32(0).U32(7), [](const InfoAnswers& a) { return a.replyValue == 7; },
         "0x8000"},
        {0x8008, BodyWriter().U32(0).U32(8), [](const InfoAnswers& a) { return a.replyValue == 8; },
         "0x8008"},
        {0x8000, BodyWriter().U32(1).U32(3), [](const InfoAnswers& a) { return a.replyValue == 8; },
         "a failed result stores nothing"},
        {0x8001, BodyWriter().U32(0).U32(2), [](const InfoAnswers& a) { return a.statusValue == 2; },
         "0x8001"},
        {0x8009, BodyWriter().U32(0).U32(1), [](const InfoAnswers& a) { return a.statusValue == 1; },
         "0x8009"},
        {0x8009, BodyWriter(), [](const InfoAnswers& a) { return a.statusValue == 1; },
         "an empty body stores nothing"},
        {0x8009, BodyWriter().U32(0), [](const InfoAnswers& a) { return a.statusValue == -1; },
         "a pair cut after its result stores the value it starts with, -1"},
        {0x8004, BodyWriter().U32(0).U32(5), [](const InfoAnswers& a) { return a.replyFlag1; }, "0x8004"},
        {0x8005, BodyWriter().U32(0).U32(0), [](const InfoAnswers& a) { return !a.replyFlag1; }, "0x8005"},
        {0x8006, BodyWriter().U32(0).U32(1), [](const InfoAnswers& a) { return a.replyFlag2; }, "0x8006"},
        {0x8007, BodyWriter().U32(0).U32(0x12171E),
         [](const InfoAnswers& a) { return a.replyNumber == 0x171E; }, "0x8007 keeps the low 16 bits"},
        {0x8002, BodyWriter().WideText(u"お知らせ").U8(1).U16(0x0930),
         [](const InfoAnswers& a) {
             return a.replyText1 == u"お知らせ" && a.replyFlag2 && a.replyNumber == 0x0930;
         },
         "0x8002"},
        {0x8002, BodyWriter().WideText(u"short"),
         [](const InfoAnswers& a) { return a.replyText1 == u"short" && !a.replyFlag2 && a.replyNumber == 0; },
         "a short 0x8002 stores what it read"},
        {0x8003, BodyWriter().WideText(u"announcement"),
         [](const InfoAnswers& a) { return a.replyText2 == u"announcement"; }, "0x8003"},
    };
    for (const Case& c : cases) {
        Answer(c.id, c.body);
        EXPECT_TRUE(c.stored(connection.Answers())) << c.what;
    }
}

TEST_F(InfoServerConnectionTest, AnUnknownIdPrintsItsLineAndDoesNotComplete) {
    Open();
    testsupport::OutputCapture capture;
    // The body is a well-formed pair, so only the id, one past the last known, can cause the
    // refusal. The known answer sent after it on the same connection marks the point where the
    // unknown one has been handled, so no sleep is needed.
    ASSERT_TRUE(peer.Send(0x800a, BodyWriter().U32(0).U32(0).Bytes()));
    Answer(0x8001, BodyWriter().U32(0).U32(0));
    EXPECT_EQ(answeredCount.load(), 1) << "only the known answer completed";
    EXPECT_EQ(capture.Take(), "***unknown message*** msgID:0x800a(32778)\n");
    EXPECT_EQ(connection.Answers().statusValue, 0);
}

TEST(ShippedInfoProtocolKey, ComesFromTheSettingsBesideTheProgram) {
    testsupport::TempFolder folder;
    // No such program is created; only the folder part of the path matters here.
    devUZI::chrSetProgramPath((folder / "KQUpdater").c_str());
    EXPECT_EQ(ShippedInfoProtocolKey(), "") << "no settings file";
    std::filesystem::create_directory(folder / "data");
    folder.Write("data/gameclient.cfg", "# settings\nProtocolKey = abcdefghijklmn\n");
    EXPECT_EQ(ShippedInfoProtocolKey(), "abcdefghijklmn");
    // The path is process-wide, so it is reset to keep later tests from using a folder that is
    // gone.
    devUZI::chrSetProgramPath(nullptr);
}

}  // namespace
