/*
 * Tests RunAutorun with its three outside contacts replaced: a lambda answers the version query,
 * one recorder takes the boxes and another the program starts. Each test passes an answer through
 * Run and then reads what the recorders hold. The fixture installs the recorders for the whole
 * process and removes them afterwards, so the tests do not affect one another.
 */
#include "autorun/autorun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/dialog/RecordingBackEnd.h"
#include "platform/process/ProcessStart.h"
#include "platform/window/WindowMessages.h"

namespace autorun {
namespace {

class RecordingStarter final : public platform::process::Starter {
  public:
    bool StartProgram(const std::string& path) override {
        started.push_back(path);
        // Read at the moment of the start, which proves that the folder was changed before it and
        // not after. The slash is added to compare equal with folder, which ends in one.
        workingFolder = std::filesystem::current_path().string() + "/";
        return true;
    }
    bool OpenAddress(const std::string&) override { return false; }
    std::vector<std::string> started;
    std::string workingFolder;
};

class Autorun : public ::testing::Test {
  protected:
    Autorun() : previous_(std::filesystem::current_path()) {
        platform::dialog::InstallBackEnd(&backEnd);
        platform::process::SetStarter(&starter);
        folder = std::filesystem::temp_directory_path().string() + "/";
    }
    // The body runs before the members are destroyed, so the process lets go of both recorders
    // while they still exist. The working folder goes back too, because RunAutorun changes it.
    ~Autorun() override {
        platform::process::SetStarter(nullptr);
        platform::dialog::InstallBackEnd(nullptr);
        std::filesystem::current_path(previous_);
    }

    // An empty answer makes the query fail without touching its outputs.
    int Run(std::optional<std::pair<std::uint32_t, std::uint32_t>> answer) {
        return RunAutorun(
            [&](std::uint32_t& version, std::uint32_t& revision) {
                if (!answer) return false;
                version = answer->first;
                revision = answer->second;
                return true;
            },
            folder);
    }

    platform::dialog::RecordingBackEnd backEnd;
    RecordingStarter starter;
    std::string folder;

  private:
    std::filesystem::path previous_;
};

const std::u16string kEnd =
    u"KQTAを実行するためにはDirectX9.0bの環境が必要です。\n\n今すぐセットアップしますか？";

TEST_F(Autorun, ANewEnoughSetUpOpensTheInstallerBesideTheProgram) {
    // 902 is the lowest revision accepted, and 0x20386 is 902 with a high half that must be
    // ignored.
    for (const auto& answer : {std::pair{9u, 904u}, std::pair{9u, 902u}, std::pair{0x10009u, 0x20386u}}) {
        starter.started.clear();
        EXPECT_EQ(Run(answer), 0);
        EXPECT_EQ(starter.started, std::vector<std::string>{folder + "KQTA/setup"});
        EXPECT_EQ(starter.workingFolder, folder);
    }
    EXPECT_TRUE(backEnd.boxes.empty());
}

TEST_F(Autorun, AnOldOrMissingSetUpAsksAndYesOpensTheSetUp) {
    struct Case {
        std::optional<std::pair<std::uint32_t, std::uint32_t>> answer;
        std::u16string question;
    };
    // 901 falls one short; 8 with 904 shows that a high revision does not make up for a low
    // version.
    for (const Case& c : {Case{std::pair{9u, 901u}, u"DirectXのバージョンが古いものです。\n" + kEnd},
                          Case{std::pair{8u, 904u}, u"DirectXのバージョンが古いものです。\n" + kEnd},
                          Case{std::nullopt, u"DirectXが存在しません。\n" + kEnd}}) {
        backEnd.boxes.clear();
        starter.started.clear();
        backEnd.answers = {platform::IDYES};
        EXPECT_EQ(Run(c.answer), 0);
        ASSERT_EQ(backEnd.boxes.size(), 1u);
        EXPECT_EQ(backEnd.boxes[0].text, c.question);
        EXPECT_EQ(backEnd.boxes[0].caption, u"DirectX9.0bをセットアップします");
        EXPECT_EQ(backEnd.boxes[0].type, platform::MB_YESNO);
        EXPECT_EQ(starter.started, std::vector<std::string>{folder + "DirectX9/dxsetup"});
    }
}

TEST_F(Autorun, NoOpensNothing) {
    backEnd.answers = {platform::IDNO};
    EXPECT_EQ(Run(std::pair{9u, 901u}), 0);
    EXPECT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(Autorun, APathThatWouldNotFitIsNotOpened) {
    // The folder alone has 5002 characters, above the limit of 4095. The version is new enough, so
    // only the length can stop the start.
    folder = "/" + std::string(5000, 'a') + "/";
    EXPECT_EQ(Run(std::pair{9u, 904u}), 0);
    EXPECT_TRUE(starter.started.empty());
}

}  // namespace
}  // namespace autorun
