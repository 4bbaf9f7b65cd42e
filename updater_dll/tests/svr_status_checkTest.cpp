/*
 * Runs the info server's status check against a scripted DNS responder and a game-server peer,
 * alone and behind the dialog's start button. CheckServerStatus looks up the service and its host,
 * connects, sends a request and polls for the reply; a failed attempt is followed by a pause, and
 * three failures give -1. Serve runs the peer on its own thread and collects the requests, so a
 * test calls it before the check and joins the thread before reading them. Sleeps go to a manual
 * clock, from which Pauses and Polls count what the check did without the test waiting the full
 * time.
 */
#include "updater_dll/svr_status_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "chrCommon/chrClock.h"
#include "chrCommon/chrPath.h"
#include "platform/dialog/RecordingBackEnd.h"
#include "platform/dns/DnsQuery.h"
#include "platform/window/MessageBox.h"
#include "tests/peers/DnsResponder.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TempFolder.h"
#include "updater_dll/EditionTable.h"
#include "updater_dll/const_str.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/module.h"
#include "updater_dll/patch_ini.h"

namespace updater {
namespace {

using testpeers::BodyWriter;
using testpeers::Frame;

// Names under the reserved "test" domain, which exist only where the responder publishes them.
constexpr const char* kInfoService = "_info._tcp.kq.test";
constexpr const char* kInfoHost = "info.kq.test";

// Held outside the fixture because the message box hook is a plain function with no access to the
// fixture's members.
std::u16string shownText;
std::u16string shownCaption;
std::int32_t RecordBox(std::u16string_view text, std::u16string_view caption, std::uint32_t) {
    shownText = text;
    shownCaption = caption;
    // The value of IDOK.
    return 1;
}

Frame Reply(std::uint32_t id, const BodyWriter& body) { return Frame{.code = id, .body = body.Bytes()}; }

// The check on the manual clock, against the DNS responder and the game-server peer as the info server,
// with the shipped key and scramble table beside the program.
class ServerStatusCheck : public ::testing::Test {
  protected:
    ServerStatusCheck() {
        std::filesystem::create_directory(folder / "data");
        folder.Write("data/gameclient.cfg", "ProtocolKey = " + testsupport::ShippedProtocolKey() + "\n");
        std::filesystem::copy_file(testsupport::ShippedDataPath("scramble.tbl"),
                                   folder / "data/scramble.tbl");
        // Only the folder part matters: the "data" folder is found beside this path, and no
        // program file is created there.
        devUZI::chrSetProgramPath((folder / "KQUpdater").c_str());
        platform::dns::SetServerPort(dns.Port());
        // The look-up has two stages: the service record gives the host name and the peer's port,
        // then the address record leads that host to the loopback address. Taking away either one
        // makes the look-up fail, which a test below uses.
        dns.Answer(kInfoService, platform::dns::kTypeSrv,
                   {testpeers::SrvRecord(kInfoService, 0, 0, peer.Port(), kInfoHost)});
        dns.Answer(kInfoHost, platform::dns::kTypeA, {testpeers::ARecord(kInfoHost, "127.0.0.1")});
        UpdaterSettings& settings = GetUpdaterSettings();
        settings.dnsServerName = "127.0.0.1";
        settings.infoServerQueryName = kInfoService;
        // A sleep gives the receive thread and the peer a moment of real time.
        clock.OnSleep([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
        platform::SetOwnerlessMessageBox(RecordBox);
        shownText.clear();
        shownCaption.clear();
    }
    ~ServerStatusCheck() override {
        // The thread uses the peer and the request list, so it must finish before the members are
        // destroyed. Destroying a std::thread that is still joinable would end the program.
        if (server.joinable()) server.join();
        platform::SetOwnerlessMessageBox(nullptr);
        platform::dns::SetServerPort(53);
        devUZI::chrSetProgramPath(nullptr);
        GetUpdaterSettings() = UpdaterSettings();
    }

    // The peer takes each attempt's connection and request and answers it as scripted (or not at all).
    void Serve(int connections, bool answers = true) {
        // The thread appends to requests without a lock, which is why the tests read the list only
        // after joining.
        server = std::thread([this, connections, answers] {
            for (int i = 0; i < connections && peer.Accept(); ++i) {
                if (answers) {
                    for (const Frame& request : peer.Serve(1)) requests.push_back(request);
                } else if (auto request = peer.ReceiveRequest()) {
                    requests.push_back(*request);
                }
                // Keeps the connection open until the client closes it. In the silent case the
                // check must therefore run into its own time limit and does not see the peer hang
                // up.
                peer.WaitForClientClose();
            }
        });
    }
    std::vector<std::uint32_t> Pauses() const {
        std::vector<std::uint32_t> pauses;
        for (std::uint32_t sleep : clock.Sleeps())
            if (sleep != kStatusPollMs) pauses.push_back(sleep);
        return pauses;
    }
    std::size_t Polls() const {
        const auto sleeps = clock.Sleeps();
        return static_cast<std::size_t>(std::count(sleeps.begin(), sleeps.end(), kStatusPollMs));
    }
    void ExpectThreePauses() {
        const auto pauses = Pauses();
        // Three failed attempts make three pauses, so there is one after the last attempt as well.
        // Each pause lies between 1000 and 1499 ms.
        ASSERT_EQ(pauses.size(), 3u);
        for (std::uint32_t pause : pauses) {
            EXPECT_GE(pause, 1000u);
            EXPECT_LE(pause, 1499u);
        }
    }

    testsupport::TempFolder folder;
    testpeers::DnsResponder dns;
    testpeers::GameServerPeer peer{{testsupport::ShippedProtocolKey(), testsupport::ShippedScrambleTable()}};
    devUZI::chrManualClock clock{5000};
    // Puts the manual clock in force. Declared after the clock, so it is destroyed first and the
    // clock is not in use when it goes.
    devUZI::chrScopedClock scopedClock{clock};
    std::thread server;
    std::vector<Frame> requests;
};

TEST_F(ServerStatusCheck, ASuccessfulStatusReplyIsTheAnswer) {
    for (std::uint32_t value : {2u, 1u, 0u}) {
        SCOPED_TRACE(value);
        requests.clear();
        // The body is two 32-bit numbers: the first is 0 for a successful reply and the second is
        // the status that CheckServerStatus returns unchanged.
        peer.Script(1, {Reply(0x8009, BodyWriter().U32(0).U32(value))});
        Serve(1);
        EXPECT_EQ(CheckServerStatus(nullptr), static_cast<std::int32_t>(value));
        // The loop starts a new thread in each round, and assigning to a std::thread that is still
        // joinable would end the program.
        server.join();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].code, 1u);
        EXPECT_EQ(requests[0].body, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    }
    EXPECT_TRUE(Pauses().empty());
    EXPECT_EQ(shownText, u"");
}

TEST_F(ServerStatusCheck, AnotherFirstReplyFailsTheAttemptAndThreeFailuresAnswerMinusOne) {
    // Unlike the unknown id in a later test, this reply ends the attempt without further waiting,
    // and the check connects again.
    peer.Script(1, {Reply(0x8003, BodyWriter().WideText(u"announcement"))});
    Serve(3);
    EXPECT_EQ(CheckServerStatus(nullptr), -1);
    server.join();
    EXPECT_EQ(requests.size(), 3u);
    ExpectThreePauses();
}

TEST_F(ServerStatusCheck, RefusedConnectionsGiveMinusOneAfterAtLeastThreeSecondsOfPauses) {
    peer.StopListening();
    // The manual clock moves on by the sleeps, so the difference is the sum of the pauses: three
    // of at least 1000 ms give at least 3000.
    const std::uint32_t start = clock.NowMs();
    EXPECT_EQ(CheckServerStatus(nullptr), -1);
    EXPECT_GE(clock.NowMs() - start, 3000u);
    ExpectThreePauses();
    // Polling begins only once a connection stands, so refused attempts add nothing but pauses.
    EXPECT_EQ(Polls(), 0u);
}

TEST_F(ServerStatusCheck, ASilentServerEndsEachAttemptAtTenSeconds) {
    Serve(3, false);
    const std::uint32_t start = clock.NowMs();
    EXPECT_EQ(CheckServerStatus(nullptr), -1);
    server.join();
    EXPECT_EQ(requests.size(), 3u);
    // Each attempt polls until the reply wait is used up, which is kStatusReplyWaitMs /
    // kStatusPollMs sleeps, and there are three attempts. The count can be exact because time on
    // the manual clock does not pass by itself.
    EXPECT_EQ(Polls(), 3 * kStatusReplyWaitMs / kStatusPollMs);
    ExpectThreePauses();
    EXPECT_GE(clock.NowMs() - start, 3 * kStatusReplyWaitMs + 3000);
}

TEST_F(ServerStatusCheck, ADnsFailureShowsTheTextAndAnswersMinusOne) {
    GetUpdaterSettings().infoServerQueryName = "_missing._tcp.kq.test";
    EXPECT_EQ(CheckServerStatus(nullptr), -1);
    EXPECT_EQ(shownText, kServerInfoUnavailable);
    EXPECT_EQ(shownCaption, kMessageCaption);
    // Neither a poll nor a pause was recorded: a failed look-up is answered at once and not tried
    // again.
    EXPECT_TRUE(clock.Sleeps().empty()) << "no attempt was made";

    // Cleared so that the text of the first failure cannot satisfy the second check, in which the
    // service is found but its host has no address.
    shownText.clear();
    dns.Answer(kInfoService, platform::dns::kTypeSrv,
               {testpeers::SrvRecord(kInfoService, 0, 0, peer.Port(), "nowhere.kq.test")});
    GetUpdaterSettings().infoServerQueryName = kInfoService;
    EXPECT_EQ(CheckServerStatus(nullptr), -1) << "the host's address is missing";
    EXPECT_EQ(shownText, kServerInfoUnavailable);
}

TEST_F(ServerStatusCheck, AnUnknownReplyIdIsPrintedAndDoesNotEndTheWait) {
    testsupport::OutputCapture capture;
    // The unknown reply carries 2 and the real one 0, so an answer of 0 shows that the first was
    // passed over and the wait went on within the same attempt.
    peer.Script(1, {Reply(0x800a, BodyWriter().U32(0).U32(2)), Reply(0x8009, BodyWriter().U32(0).U32(0))});
    Serve(1);
    EXPECT_EQ(CheckServerStatus(nullptr), 0);
    server.join();
    EXPECT_TRUE(Pauses().empty()) << "the first attempt got its answer";
    // The id is printed in hexadecimal and in decimal: 0x800a is 32778.
    EXPECT_NE(capture.Take().find("***unknown message*** msgID:0x800a(32778)\n"), std::string::npos);
}

// The start button runs the check on the dialog's thread: a closed service shows its code over the dialog
// and resets it; an open one goes on to the run preparation, whose look-up of the update server (which
// the responder does not publish here) shows its box and resets the dialog.
TEST_F(ServerStatusCheck, TheStartButtonShowsTheCodeOfTheServersAnswerAndResetsTheDialog) {
    platform::dialog::RecordingBackEnd backEnd;
    platform::dialog::InstallBackEnd(&backEnd);
    GlobalData.mode = 0;
    GlobalData.startEnabled = true;
    struct Case {
        std::uint32_t status;
        const char16_t* code;
    };
    // Status 2 shows U07 and status 1 shows U08. Status 0 has no code: the run goes on to look up
    // the update server, fails there and shows the look-up's text instead.
    for (const Case& c : {Case{2, u"U07"}, Case{1, u"U08"}, Case{0, nullptr}}) {
        SCOPED_TRACE(c.status);
        // The recorder collects over all rounds, so it is emptied to let each round expect exactly
        // one box.
        backEnd.boxes.clear();
        backEnd.answers = {platform::IDOK};
        peer.Script(1, {Reply(0x8009, BodyWriter().U32(0).U32(c.status))});
        Serve(1);
        backEnd.script.push_back(
            [](platform::dialog::RecordingDialog& dialog) { EXPECT_TRUE(dialog.Press(IDC_START)); });
        backEnd.script.push_back([](platform::dialog::RecordingDialog& dialog) {
            // By the time this step runs, the box has been answered and the dialog reset, so both
            // buttons must be available again.
            EXPECT_TRUE(dialog.Control(IDC_START)->enabled);
            EXPECT_TRUE(dialog.Control(IDC_REPAIR)->enabled);
            EXPECT_EQ(dialog.Control(IDC_STATUS)->text, u"");
            EXPECT_FALSE(dialog.Control(IDC_FIRST_STEP_MARK + 1)->visible);
            dialog.End(7);
        });
        EXPECT_EQ(ShowUpdaterDialog(UpdateDialogTemplate(), UpdateDialogProc), 7);
        server.join();
        ASSERT_EQ(backEnd.boxes.size(), 1u);
        // The expected text comes from the updater's own error table, so a change of wording there
        // does not break the test.
        EXPECT_EQ(backEnd.boxes[0].text, c.code ? FindUpdaterError(c.code)->text : kServerInfoUnavailable);
        EXPECT_EQ(backEnd.boxes[0].type, platform::MB_ICONWARNING);
        // The box belongs to the open dialog and goes to the recording back end, not to the
        // ownerless hook set by the fixture.
        EXPECT_TRUE(backEnd.boxes[0].owned);
        EXPECT_FALSE(GlobalData.machine) << "discarded after the failed look-up";
    }

    // No server to ask: the look-up's box, then U09.
    backEnd.boxes.clear();
    backEnd.answers = {platform::IDOK, platform::IDOK};
    // The look-up fails before any connection, so no peer thread is started here. Two boxes follow
    // one another, and each needs its own answer.
    GetUpdaterSettings().infoServerQueryName = "_missing._tcp.kq.test";
    backEnd.script.push_back(
        [](platform::dialog::RecordingDialog& dialog) { EXPECT_TRUE(dialog.Press(IDC_START)); });
    backEnd.script.push_back([](platform::dialog::RecordingDialog& dialog) { dialog.End(7); });
    EXPECT_EQ(ShowUpdaterDialog(UpdateDialogTemplate(), UpdateDialogProc), 7);
    ASSERT_EQ(backEnd.boxes.size(), 2u);
    EXPECT_EQ(backEnd.boxes[0].text, kServerInfoUnavailable);
    EXPECT_TRUE(backEnd.boxes[0].owned);
    EXPECT_EQ(backEnd.boxes[1].text, FindUpdaterError(u"U09")->text);
    // Undone by hand because this fixture's destructor touches neither the back end, which is a
    // local of this test, nor the dialog pointer.
    platform::dialog::InstallBackEnd(nullptr);
    GlobalData.dialog = nullptr;
}

}  // namespace
}  // namespace updater
