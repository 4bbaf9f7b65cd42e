/*
 * Checks what a running program can learn about itself, how folder paths are resolved, and what
 * the library calls refuse. The first test counts on the test binary being named
 * platform_process_tests. The second builds a folder, a link to it and a plain file in a temporary
 * folder.
 */
#include "platform/process/ProgramFacts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/process/Library.h"
#include "tests/support/TempFolder.h"

namespace platform::process {
namespace {

TEST(ProgramFacts, TheCommandLineBeginsWithTheProgramAndTheFolderHoldsIt) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "platform_process_tests"));
    EXPECT_NE(CommandLineText().find("platform_process_tests"), std::string::npos);
    // A zero byte inside would end the text early for a reader that takes it as a C string.
    EXPECT_EQ(CommandLineText().find('\0'), std::string::npos);
    const std::string arguments = ArgumentsText();
    EXPECT_EQ(arguments.find("platform_process_tests"), std::string::npos) << "the path is not an argument";
    EXPECT_TRUE(CommandLineText().ends_with(arguments));
}

TEST(ProgramFacts, FoldersAreTakenInTheirLongFormWithASlash) {
    testsupport::TempFolder folder;
    std::filesystem::create_directory(folder / "real");
    std::filesystem::create_directory_symlink(folder / "real", folder / "link");
    // The temporary folder may itself lie behind a link, so the expected path is resolved too.
    const std::string real = std::filesystem::canonical(folder / "real").string() + "/";
    EXPECT_EQ(LongFolderName(folder / "link"), real);
    EXPECT_EQ(LongFolderName(folder / "link/"), real);
    EXPECT_EQ(LongFolderName(folder / "gone"), "");
    folder.Write("file", "x");
    EXPECT_EQ(LongFolderName(folder / "file"), "") << "a file is no folder";
}

TEST(Library, OnlyAPathIsLoadedNeverANameSearchedFor) {
    // The system loader would look a bare name up in its own folders; null shows that no such
    // search takes place.
    EXPECT_EQ(LoadLibraryAt("libm.so.6"), nullptr);
    EXPECT_EQ(LoadLibraryAt("/nowhere/libm.so.6"), nullptr);
    EXPECT_EQ(FindLibraryEntry(nullptr, "cos"), nullptr);
    EXPECT_FALSE(ReleaseLibrary(nullptr));
}

}  // namespace
}  // namespace platform::process
