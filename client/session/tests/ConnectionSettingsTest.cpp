/*
 * Feeds small configuration texts to ConnectionSettings, checks which fields come out, and then
 * reads the same format through the engine's file layer. The parser tests hand bytes straight to
 * Parse, and each case builds its own settings object, so no values pass from one to the next. The
 * shipped configuration file goes through the same parser. The last test swaps the engine's global
 * file object for one backed by memory and puts the old one back afterwards. A result of 1 means
 * that settings were taken, 0 that the text or file counts as missing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "client/session/ConnectionSettings.h"
#include "client/session/tests/SessionTestSupport.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/ShippedFiles.h"

namespace {

// The size goes along with the pointer, so the parser can find the end of a text whose last line
// has no line end.
std::int32_t ParseText(ConnectionSettings& settings, const std::string& text) {
    return settings.Parse(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// One row of the table: the text to parse, how to read the field under test, and the result
// expected. Turning each field into a string lets numbers, flags and texts share one table, and
// lets a row join several fields.
struct SettingCase {
    const char* file;
    std::function<std::string(const ConnectionSettings&)> field;
    const char* expected;
};

std::string Text(const devUZI::chrMString& s) { return s.GetText(); }

TEST(ConnectionSettings, ValuesAsTheFileGivesThem) {
    const auto loginPort = [](const ConnectionSettings& s) { return std::to_string(s.loginServerPort); };
    const auto commLog = [](const ConnectionSettings& s) { return std::to_string(s.commLog); };
    const auto loginIP = [](const ConnectionSettings& s) { return Text(s.loginServerIP); };
    const auto timeouts = [](const ConnectionSettings& s) {
        return std::to_string(s.sendTimeoutMs) + "," + std::to_string(s.connectTimeoutMs);
    };
    // Numbers follow the C prefixes: 0x1F90 is 4096 + 3840 + 144 = 8080 and 010 is octal 8. Digits
    // count up to the first other character, so 80x gives 80 and abc gives 0. Flags accept on, ON,
    // true and TRUE, but neither On nor 1. Keys are case-sensitive, the first of two equal keys
    // wins, and an empty value does not swallow the next line.
    const SettingCase cases[] = {
        {"LoginServer_Port=0x1F90\n", loginPort, "8080"},
        {"LoginServer_Port=010\n", loginPort, "8"},
        {"LoginServer_Port=80x\n", loginPort, "80"},
        {"LoginServer_Port=abc\n", loginPort, "0"},
        {"LoginServer_Port = 7000", loginPort, "7000"},  // no line end after the last line
        {"CommLog = on\n", commLog, "1"},
        {"CommLog=TRUE\n", commLog, "1"},
        {"CommLog=true\n", commLog, "1"},
        {"CommLog=ON\n", commLog, "1"},
        {"CommLog=On\n", commLog, "0"},
        {"CommLog=1\n", commLog, "0"},
        {"LoginServer_IP=127.0.0.1\nLoginServer_IP=127.0.0.2\n", loginIP, "127.0.0.1"},
        {"loginserver_ip=127.0.0.1\n", loginIP, ""},
        {"ServerGroup=\nLoginServer_IP=x\n", [](const ConnectionSettings& s) { return Text(s.serverGroup); },
         ""},
        {"ServerGroup = test\n", [](const ConnectionSettings& s) { return Text(s.serverGroup); }, "test"},
        {"DNSServer_IP=127.0.0.53\r\n", [](const ConnectionSettings& s) { return Text(s.dnsServerIP); },
         "127.0.0.53"},
        {"InfoServer_Port=8001\nChatServer_ServerPort=9001\nChatServer_ClientPort=9002\n",
         [](const ConnectionSettings& s) {
             return std::to_string(s.infoServerPort) + "," + std::to_string(s.chatServerServerPort) + "," +
                    std::to_string(s.chatServerClientPort);
         },
         "8001,9001,9002"},
        {"LoginServer=_l._tcp\nInfoServer=_i._tcp\nCmsServer=_c._tcp\nInfoServer_IP=i\nChatServer_IP=c\n",
         [](const ConnectionSettings& s) {
             return Text(s.loginServer) + Text(s.infoServer) + Text(s.cmsServer) + Text(s.infoServerIP) +
                    Text(s.chatServerIP);
         },
         "_l._tcp_i._tcp_c._tcpic"},
        {"ProtocolKey = abcdefghijklmn\n", [](const ConnectionSettings& s) { return Text(s.protocolKey); },
         "abcdefghijklmn"},
        {"SendTimeout=500\nConnectTimeout=250\n", timeouts, "500,250"},
        {"CmsServer=_c._tcp\n", timeouts, "30000,10000"},  // the defaults
    };
    for (const auto& c : cases) {
        // A number absent from the text keeps its earlier value, so one object shared by the rows
        // would carry a port over into the timeout rows and the like.
        ConnectionSettings settings;
        EXPECT_EQ(ParseText(settings, c.file), 1) << c.file;
        EXPECT_EQ(c.field(settings), c.expected) << c.file;
    }
}

TEST(ConnectionSettings, AMissingTextIsEmptiedAndAMissingNumberKept) {
    ConnectionSettings settings;
    // Plants a text, a number and a flag that the parsed file does not name. The file still has
    // one full pair, so the parse succeeds and shows which of the three survive it.
    settings.loginServerIP.Assign("old");
    settings.loginServerPort = 5;
    settings.commLog = 1;
    EXPECT_EQ(ParseText(settings, "CmsServer=_c._tcp\n"), 1);
    EXPECT_STREQ(settings.loginServerIP.GetText(), "");
    EXPECT_EQ(settings.loginServerPort, 5u);
    EXPECT_EQ(settings.commLog, 1u);
}

TEST(ConnectionSettings, AFileWithoutPairsCountsAsMissing) {
    // None of these yields a pair: an empty text, comment lines alone, and lines lacking the
    // equals sign, the key or the value.
    for (const char* file :
         {"", "# LoginServer_IP=1.2.3.4\n#CmsServer=x\n", "LoginServer_IP\n= 5\nkey =\n"}) {
        ConnectionSettings settings;
        settings.loginServerIP.Assign("kept");
        EXPECT_EQ(ParseText(settings, file), 0) << file;
        // With result 0 the object is left as it was. Texts are emptied only by a parse that found
        // at least one pair.
        EXPECT_STREQ(settings.loginServerIP.GetText(), "kept") << file;
    }
}

TEST(ConnectionSettings, DebugAccountLinesAreNeitherUsedNorShown) {
    // Set up before the parse, so that output written during it can be searched.
    sessiontest::DumpCapture capture;
    ConnectionSettings settings;
    EXPECT_EQ(ParseText(settings, "Debug_KQID=someone\nDebug_Password=hunter2\nLoginMsgVer=7\n"), 1);
    const std::string out = capture.Take();
    EXPECT_EQ(out.find("hunter2"), std::string::npos);
    EXPECT_EQ(out.find("someone"), std::string::npos);
}

TEST(ConnectionSettings, TheShippedFileCarriesTheProtocolKeyAndNoAddress) {
    // Binary mode keeps the line ends as they are stored, so the parser meets the same bytes on
    // each platform.
    std::ifstream file(testsupport::ShippedDataPath("gameclient.cfg"), std::ios::binary);
    ASSERT_TRUE(file);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ConnectionSettings settings;
    ASSERT_EQ(ParseText(settings, text), 1);
    EXPECT_EQ(settings.protocolKey.GetLength(), 14);
    EXPECT_EQ(settings.commLog, 0u);
    EXPECT_TRUE(settings.serverGroup.IsEmpty());
    EXPECT_TRUE(settings.loginServerIP.IsEmpty());
    EXPECT_EQ(settings.loginServerPort, 0u);
}

// Puts a file object backed by memory into the engine's global slot for one test. The old pointer
// is saved before it is overwritten and restored in the destructor, so the global does not go on
// pointing at the destroyed factory.
class ConnectionSettingsFileTest : public testing::Test {
  protected:
    ConnectionSettingsFileTest() : factory(files), saved(QN::g_pGlobal->pFile) {
        QN::g_pGlobal->pFile = &factory;
    }
    ~ConnectionSettingsFileTest() override { QN::g_pGlobal->pFile = saved; }

    // Must stay declared before factory, which is built from it: members are constructed in
    // declaration order and destroyed in reverse.
    QnMemoryFileSystem files;
    CQnFile factory;
    CQnFile* saved;
};

TEST_F(ConnectionSettingsFileTest, ReadsTheNamedFileThroughTheEngine) {
    // Stored with capitals and read in lower case below, so the lookup has to ignore case.
    files.AddFile("GameClient.cfg", std::string_view("LoginServer_IP=127.0.0.1\nLoginServer_Port=0x1F90"));
    ConnectionSettings settings;
    EXPECT_EQ(settings.Read("gameclient.cfg"), 1);
    EXPECT_STREQ(settings.loginServerIP.GetText(), "127.0.0.1");
    EXPECT_EQ(settings.loginServerPort, 8080u);
    EXPECT_EQ(settings.Read("other.cfg"), 0);
    // A file that is there but cannot be read gives 0, just like the absent one above.
    files.FailReads("GameClient.cfg");
    EXPECT_EQ(settings.Read("gameclient.cfg"), 0);
}

}  // namespace
