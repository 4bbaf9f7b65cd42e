/*
 * Checks how version strings are found in ".version" files, put together into the text of the
 * version dialog and shown there. FileVersionString looks a value up in the block that the file's
 * translation names and then falls back to other blocks; FormatVersionText builds five lines from
 * such values. The files are looked up by relative name, so each test works inside its own folder.
 */
#include "updater_dll/show_info.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dialog/RecordingBackEnd.h"
#include "tests/support/TempFolder.h"
#include "updater_dll/EditionTable.h"
#include "updater_dll/dialog_resources.h"

namespace updater {
namespace {

using platform::dialog::RecordingDialog;

class VersionInfo : public ::testing::Test {
  protected:
    VersionInfo() : inFolder(folder.Path()) {}

    // A version resource as the build writes it, by hand.
    void Version(std::u16string_view file, const std::string& value) const {
        // Copying the UTF-16 name character by character is enough for the plain ASCII file names
        // used here. The block's name is the two translation numbers joined: 0411 and 04b0 give
        // [041104b0].
        folder.Write(std::string(file.begin(), file.end()) + ".version",
                     "translation 0411 04b0\n[041104b0]\nFileVersion=" + value + "\n");
    }

    testsupport::TempFolder folder;
    testsupport::InFolder inFolder;
};

TEST_F(VersionInfo, TheFiveLinesWithAMissingClientEndingAfterItsColon) {
    Version(kStartProgramFile, "1, 0, 0, 7");
    Version(kUpdaterLibraryFile, "1, 0, 1, 2");
    // The client has no version file here. Its line must still appear, ending after the colon and
    // the blank, so a missing file does not shorten the text or fail the call.
    EXPECT_EQ(FormatVersionText(u"libKQUPDATER_TC.so"),
              u"TITLE : KQTA -TestCenter-\r\n"
              u"EXEC VERSION : 1, 0, 0, 7\r\n"
              u"EXEC DLL NAME : libKQUPDATER_TC.so\r\n"
              u"DLL VERSION : 1, 0, 1, 2\r\n"
              u"KQCLIENT VERSION : \r\n");
}

TEST_F(VersionInfo, TheLibraryNameLineShowsTheCallersArgumentAndTheTextIsBounded) {
    EXPECT_NE(FormatVersionText(u"renamed.so").find(u"\r\nEXEC DLL NAME : renamed.so\r\n"),
              std::u16string::npos);
    // A name of 5000 characters is more than the text can hold, so the result is cut to exactly
    // the limit.
    const std::u16string text = FormatVersionText(std::u16string(5000, u'x'));
    EXPECT_EQ(text.size(), kVersionTextLimit);
}

TEST_F(VersionInfo, AValueMissingUnderTheFirstTranslationIsFoundByTheFallbackSearch) {
    // The translation leads to [041104b0], which holds only a product name. FileVersion is then
    // found in [040904e4], a block the translation does not mention, while Comments is in neither
    // block and gives an empty string.
    folder.Write("KQClient.version",
                 "translation 0411 04b0\n[041104b0]\nProductName=KQ\n[040904e4]\nFileVersion=2, 3, 4, 5\n");
    EXPECT_EQ(FileVersionString(kClientFile, u"FileVersion"), u"2, 3, 4, 5");
    EXPECT_EQ(FileVersionString(kClientFile, u"Comments"), u"");
}

TEST_F(VersionInfo, AFileWithoutTranslationOrVersionHasNoValue) {
    folder.Write("NoTranslation.version", "[041104b0]\nFileVersion=1\n");
    folder.Write("Broken.version", "FileVersion=1\n");
    // Three ways of having no version block: a block without a translation line, a value outside
    // any block, and no file at all. All of them give the same empty answer.
    for (const std::u16string_view file : {u"NoTranslation", u"Broken", u"Missing"}) {
        EXPECT_FALSE(LoadVersionBlock(file).has_value());
        EXPECT_EQ(FileVersionString(file, u"FileVersion"), u"");
    }
}

TEST_F(VersionInfo, TheDialogShowsTheTextUnderTheProductsCaptionAndEndsWithOne) {
    platform::dialog::RecordingBackEnd backEnd;
    platform::dialog::InstallBackEnd(&backEnd);
    // Only the updater library has a version, so the start program's and the client's lines are
    // empty in the dialog, just as in the text built for the comparison below.
    Version(kUpdaterLibraryFile, "1, 0, 1, 2");
    for (const bool closeBox : {false, true}) {
        backEnd.script.push_back([closeBox](RecordingDialog& dialog) {
            if (closeBox) {
                dialog.CloseBox();
            } else {
                EXPECT_TRUE(dialog.Press(IDC_VERSION_OK));
            }
        });
        ShowVersionInfo(u"libKQUPDATER_TC.so", u"KQTA_TC");
    }
    // The back end is a local, so it is removed before it goes out of scope, and ahead of the
    // ASSERT that may leave the test early.
    platform::dialog::InstallBackEnd(nullptr);
    ASSERT_EQ(backEnd.dialogs.size(), 2u);
    for (const auto& shown : backEnd.dialogs) {
        EXPECT_EQ(shown.id, IDD_VERSION);
        // The button and the close box give the same result here, unlike the update dialog, whose
        // end codes differ by cause.
        EXPECT_EQ(shown.result, 1);
        EXPECT_EQ(shown.caption, u"KQTA -TestCenter-のバージョン情報");
        EXPECT_EQ(shown.controls.at(IDC_VERSION_TEXT).text, FormatVersionText(u"libKQUPDATER_TC.so"));
    }
}

}  // namespace
}  // namespace updater
