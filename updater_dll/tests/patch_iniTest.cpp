/*
 * Checks how the updater's settings are filled from a "patch.ini" and when the file is refused.
 * Each test writes the file with Write, calls Read and compares the shared settings object with
 * the edition's defaults or with the values written. The answer of Read tells whether a file with
 * keys was accepted, not whether a field changed.
 */
#include "updater_dll/patch_ini.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFolder.h"
#include "updater_dll/EditionTable.h"

namespace updater {
namespace {

class PatchIni : public ::testing::Test {
  protected:
    // GetUpdaterSettings hands out one object for the whole test program, so it is put back to its
    // defaults before and after each test.
    PatchIni() { GetUpdaterSettings() = UpdaterSettings(); }
    ~PatchIni() override { GetUpdaterSettings() = UpdaterSettings(); }

    // The file, written only for its owner as the installer leaves it.
    std::string Write(const std::string& text) {
        folder.Write("patch.ini", text);
        // A new file's rights depend on the umask, which may allow the group to write. The reader
        // ignores such a file, so the rights are set explicitly.
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return path;
    }
    bool Read() { return GetUpdaterSettings().ReadUpdaterSettings(path.c_str()); }

    testsupport::TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    std::string path = folder / "patch.ini";
};

TEST_F(PatchIni, TheEditionsValuesAreTheDefaults) {
    const UpdaterSettings& settings = GetUpdaterSettings();
    EXPECT_EQ(settings.dnsServerName, kDnsServerHost);
    EXPECT_EQ(settings.patchServerQueryName, kUpdateServerHost);
    EXPECT_EQ(settings.infoServerQueryName, kInfoServerHost);
    EXPECT_EQ(settings.mainWindowCaption, kMessageCaption);
    // Anonymous FTP by custom takes a mail address as its password, which is why the default has
    // this form.
    EXPECT_NE(settings.ftpPassword.find(u'@'), std::u16string::npos) << "an address";
}

TEST_F(PatchIni, EveryKeyReplacesItsField) {
    // The text mixes spacings around the equals sign and has a blank at the end of a line; the
    // values must come out without them. The unknown key in the middle must not stop the line
    // after it from being read.
    Write(
        "DNS_SERVER_NAME = 10.0.0.53\nPATCH_SERVER_QUERYNAME=_ftp._tcp.p.test\n"
        "INFO_SERVER_QUERYNAME= _info._tcp.i.test \nMAIN_WINDOW_CAPTION=Updater\nOTHER=1\n"
        "FTP_PASSWORD=me@example.test\n");
    EXPECT_TRUE(Read());
    const UpdaterSettings& settings = GetUpdaterSettings();
    EXPECT_EQ(settings.dnsServerName, "10.0.0.53");
    EXPECT_EQ(settings.patchServerQueryName, "_ftp._tcp.p.test");
    EXPECT_EQ(settings.infoServerQueryName, "_info._tcp.i.test");
    EXPECT_EQ(settings.mainWindowCaption, u"Updater");
    EXPECT_EQ(settings.ftpPassword, u"me@example.test");
}

TEST_F(PatchIni, OnlyTheCaptionChangesTheCaptionAndKeepsTheServers) {
    // The line ends with CR LF. The CR must not become part of the caption, while the blank
    // between the two words is kept.
    Write("MAIN_WINDOW_CAPTION=My Updater\r\n");
    EXPECT_TRUE(Read());
    const UpdaterSettings& settings = GetUpdaterSettings();
    EXPECT_EQ(settings.mainWindowCaption, u"My Updater");
    EXPECT_EQ(settings.dnsServerName, kDnsServerHost);
    EXPECT_EQ(settings.patchServerQueryName, kUpdateServerHost);
    EXPECT_EQ(settings.infoServerQueryName, kInfoServerHost);
}

TEST_F(PatchIni, KeysInOtherLetterCasesAreNotRecognised) {
    Write("dns_server_name=10.9.9.9\nDns_Server_Name=10.8.8.8\n");
    EXPECT_TRUE(Read()) << "the file has keys, none of them known";
    EXPECT_EQ(GetUpdaterSettings().dnsServerName, kDnsServerHost);
}

TEST_F(PatchIni, AMissingOrEmptyFileAnswersFalseAndKeepsTheEarlierValues) {
    Write("DNS_SERVER_NAME=10.0.0.53\n");
    ASSERT_TRUE(Read());
    // From here on both reads fail, first for want of a file and then for want of keys. The
    // address from the successful read must survive each of them, so a failing read neither clears
    // nor resets the settings.
    std::filesystem::remove(path);
    EXPECT_FALSE(Read());
    Write("no key here\n\n");
    EXPECT_FALSE(Read());
    EXPECT_EQ(GetUpdaterSettings().dnsServerName, "10.0.0.53");
    EXPECT_EQ(GetUpdaterSettings().mainWindowCaption, kMessageCaption);
}

TEST_F(PatchIni, ACp932CaptionReadsAsItsUtf16) {
    // "アップデータ" in the ANSI code page (932), written by hand.
    Write("MAIN_WINDOW_CAPTION=\x83\x41\x83\x62\x83\x76\x83\x66\x81\x5B\x83\x5E\n");
    EXPECT_TRUE(Read());
    // The settings hold the caption as UTF-16, so the reader has to convert the file's bytes from
    // the code page and cannot simply widen each one.
    EXPECT_EQ(GetUpdaterSettings().mainWindowCaption, u"アップデータ");
}

TEST_F(PatchIni, AFileOtherUsersMayWriteIsIgnored) {
    namespace fs = std::filesystem;
    Write("DNS_SERVER_NAME=203.0.113.9\n");
    // Each write bit is tried alone, as either must be enough to refuse the file. The owner keeps
    // read access, so the false answer comes from the extra bit and not from a failed open.
    for (fs::perms writable : {fs::perms::group_write, fs::perms::others_write}) {
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | writable);
        EXPECT_FALSE(Read());
        EXPECT_EQ(GetUpdaterSettings().dnsServerName, kDnsServerHost);
    }
}

}  // namespace
}  // namespace updater
