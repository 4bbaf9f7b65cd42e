#include "platform/process/ProcessStart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/TempFolder.h"

namespace platform::process {
namespace {

void WriteScript(const testsupport::TempFolder& folder, const std::string& name, const std::string& body) {
    folder.Write(name, "#!/bin/sh\n" + body);
    ::chmod((folder / name).c_str(), 0700);
}

// The started program runs on its own; its marker file shows up once it has run.
bool AppearsSoon(const std::filesystem::path& path) {
    for (int tries = 0; tries < 500 && !std::filesystem::exists(path); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(path);
}

class PathVariable {
  public:
    explicit PathVariable(const std::string& value) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", value.c_str(), 1);
    }
    ~PathVariable() { ::setenv("PATH", old_.c_str(), 1); }

  private:
    std::string old_;
};

// A path full of characters that a shell would read as commands still names the one program.
TEST(ProcessStartTest, StartsTheProgramByItsPathWithoutReadingItAsShellText) {
    testsupport::TempFolder folder;
    const std::string name = "run me $(touch injected); `touch injected2` & x";
    WriteScript(folder, name, "touch \"$(dirname \"$0\")/started\"\n");
    EXPECT_TRUE(StartProgram(folder / name));
    EXPECT_TRUE(AppearsSoon(folder.Path() / "started"));
    EXPECT_FALSE(folder.Exists("injected"));
    EXPECT_FALSE(folder.Exists("injected2"));
}

TEST(ProcessStartTest, AProgramStartedInANewGroupLeadsItsOwnGroup) {
    testsupport::TempFolder folder;
    // The script writes its process id and its group's id ("pid (name) state ppid pgrp ..."; a name
    // without blanks keeps the fields apart).
    WriteScript(folder, "group_leader",
                "read -r line < /proc/$$/stat; set -- $line; dir=\"$(dirname \"$0\")\"\n"
                "echo \"$1 $5\" > \"$dir/ids.part\"; mv \"$dir/ids.part\" \"$dir/ids\"\n");
    EXPECT_TRUE(StartInNewProcessGroup(folder / "group_leader"));
    ASSERT_TRUE(AppearsSoon(folder.Path() / "ids"));
    long pid = 0, group = 0;
    ASSERT_EQ(std::sscanf(folder.Read("ids").c_str(), "%ld %ld", &pid, &group), 2);
    EXPECT_EQ(group, pid);
    EXPECT_NE(group, static_cast<long>(::getpgrp()));
    EXPECT_FALSE(StartInNewProcessGroup(folder / "missing"));
}

TEST(ProcessStartTest, APathThatNamesNoRunnableFileIsRefused) {
    testsupport::TempFolder folder;
    folder.Write("plain", "not a program");
    EXPECT_FALSE(StartProgram(folder / "plain"));
    EXPECT_FALSE(StartProgram(folder / "missing"));
    EXPECT_FALSE(StartProgram(""));
}

TEST(ProcessStartTest, TheAddressGoesToTheOpenerAsOneArgument) {
    testsupport::TempFolder folder;
    WriteScript(folder, "xdg-open",
                "printf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
                "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n");
    const std::string address = "http://support.example/page?a=1&b=$(touch injected) two";
    {
        PathVariable path(folder.Path().string() + ":/usr/bin:/bin");
        EXPECT_TRUE(OpenAddress(address));
    }
    ASSERT_TRUE(AppearsSoon(folder.Path() / "opened"));
    EXPECT_EQ(folder.Read("opened"), "1|" + address);
    EXPECT_FALSE(folder.Exists("injected"));
}

TEST(ProcessStartTest, WithoutAnOpenerTheAddressIsNotOpened) {
    testsupport::TempFolder folder;
    PathVariable path(folder.Path().string());
    EXPECT_FALSE(OpenAddress("http://support.example/"));
}

TEST(ProcessStartTest, TheModuleFolderIsTheFolderOfTheFileHoldingTheCode) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ModuleFolderOf(reinterpret_cast<const void*>(&ModuleFolderOf)),
              self.parent_path().string() + "/");
    int onTheStack = 0;
    EXPECT_EQ(ModuleFolderOf(&onTheStack), "");
}

struct RecordingStarter final : Starter {
    bool StartProgram(const std::string& path) override {
        programs.push_back(path);
        return false;
    }
    bool OpenAddress(const std::string& address) override {
        addresses.push_back(address);
        return true;
    }
    std::vector<std::string> programs, addresses;
};

TEST(ProcessStartTest, AnInstalledStarterTakesBothStarts) {
    RecordingStarter starter;
    SetStarter(&starter);
    EXPECT_FALSE(StartProgram("/bin/true"));
    EXPECT_TRUE(OpenAddress("http://a.example/"));
    SetStarter(nullptr);
    EXPECT_EQ(starter.programs, std::vector<std::string>{"/bin/true"});
    EXPECT_EQ(starter.addresses, std::vector<std::string>{"http://a.example/"});
}

}  // namespace
}  // namespace platform::process
