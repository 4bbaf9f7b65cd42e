/*
 * Runs the whole launcher with its surroundings replaced: probes that log their calls, a starter
 * that records paths, a splash that notes what it was given, recorded message boxes and a manual
 * clock. The fixture installs these process-wide and takes them out again, and Run calls
 * RunLodestar with temporary folders for the program and the lock. The tests then compare the
 * order of calls, the box texts, the started path and the splash's position and time. The last
 * ones use a tiny bitmap to check the loading of a splash file.
 */
#include "launcher/launcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "chrCommon/chrClock.h"
#include "launcher/splash.h"
#include "platform/dialog/RecordingBackEnd.h"
#include "platform/instance/InstanceLock.h"
#include "platform/process/ProcessStart.h"
#include "platform/window/WindowMessages.h"
#include "tests/support/TempFolder.h"

namespace launcher {
namespace {

using platform::probe::ProbeResult;
using testsupport::TempFolder;

// Each call logs its name before it answers, so the list shows both which checks ran and in what
// order.
class RecordedProbes final : public LauncherProbes {
  public:
    bool ReadGraphicsVersion(int& major, int& minor, char& letter) override {
        asked.push_back("version");
        if (!versionReadable) return false;
        major = 4;
        minor = 5;
        letter = 'M';
        return true;
    }
    ProbeResult ProbeGraphics() override { return Ask("graphics", graphics); }
    ProbeResult ProbeSound() override { return Ask("sound", sound); }
    ProbeResult ProbeInput() override { return Ask("input", input); }
    void SurveyHardware() override { asked.push_back("survey"); }
    void Release() override { asked.push_back("release"); }

    bool versionReadable = true;
    ProbeResult graphics = ProbeResult::kReady, sound = ProbeResult::kReady, input = ProbeResult::kReady;
    std::vector<std::string> asked;

  private:
    ProbeResult Ask(const char* name, ProbeResult result) {
        asked.push_back(name);
        return result;
    }
};

class RecordingStarter final : public platform::process::Starter {
  public:
    // The client has to be started in its own process group. A start through either of these two
    // would be answered as failed and not be recorded.
    bool StartProgram(const std::string&) override { return false; }
    bool OpenAddress(const std::string&) override { return false; }
    bool StartInNewProcessGroup(const std::string& path) override {
        started.push_back(path);
        return answer;
    }
    bool answer = true;
    std::vector<std::string> started;
};

// The first pixel tells which picture was shown: the built-in one begins with its gold frame.
struct Shown {
    int width, height, x, y;
    std::uint32_t firstPixel;
};

class RecordedSplash final : public platform::splash::SplashWindow {
  public:
    explicit RecordedSplash(devUZI::chrManualClock& clock) : clock_(clock) {}
    std::pair<int, int> ScreenSize() override { return {1024, 768}; }
    bool Show(const platform::splash::SplashPicture& picture, int x, int y) override {
        // at(0) throws on a picture without pixels instead of reading past its end.
        shown.push_back({picture.width, picture.height, x, y, picture.pixels.at(0)});
        return true;
    }
    // Stores the time rather than a flag, so a test can check how long the splash stayed; empty
    // means it was never hidden.
    void Hide() override { hiddenAt = clock_.NowMs(); }
    void Pump() override {}
    std::vector<Shown> shown;
    std::optional<std::uint32_t> hiddenAt;

  private:
    devUZI::chrManualClock& clock_;
};

class Launcher : public ::testing::Test {
  protected:
    // The clock is declared before scopedClock, so it exists when the scope takes it and outlives
    // the scope.
    Launcher() : scopedClock(clock) {
        platform::dialog::InstallBackEnd(&backEnd);
        platform::process::SetStarter(&starter);
    }
    ~Launcher() override {
        // The globals point at members of this fixture. They are cleared here in the body, before
        // the members are destroyed, so no pointer to them is left behind.
        platform::process::SetStarter(nullptr);
        platform::dialog::InstallBackEnd(nullptr);
    }

    int Run(platform::splash::SplashWindow* window = nullptr) {
        // The launcher appends the client's name directly to the folder, hence the slash. The lock
        // folder of its own keeps a launcher running elsewhere on the machine from making Run
        // return 1.
        return RunLodestar(probes, window, folder.Path().string() + "/", locks.Path().string());
    }

    devUZI::chrManualClock clock;
    devUZI::chrScopedClock scopedClock;
    platform::dialog::RecordingBackEnd backEnd;
    RecordingStarter starter;
    RecordedProbes probes;
    TempFolder folder, locks;
};

TEST_F(Launcher, ASecondLauncherEndsWithOneAndChecksNothing) {
    // Stays alive to the end of the test, so the lock is held while Run tries to take it.
    platform::InstanceLock first(kLauncherLockName, locks.Path().string());
    ASSERT_FALSE(first.AlreadyExists());
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(probes.asked.empty());
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(Launcher, EveryCheckPassedStartsTheClientFromTheLaunchersFolder) {
    EXPECT_EQ(Run(), 0);
    // The survey follows the last check, and the release comes after the client's start.
    EXPECT_EQ(probes.asked,
              (std::vector<std::string>{"version", "graphics", "sound", "input", "survey", "release"}));
    EXPECT_EQ(starter.started, std::vector<std::string>{folder.Path().string() + "/KQClient"});
    EXPECT_TRUE(backEnd.boxes.empty());
}

TEST_F(Launcher, AFailedProbeSaysWhatIsMissingAndStartsNoClient) {
    struct Case {
        void (*set)(RecordedProbes&);
        std::u16string text;
        // Counts the version read as the first probe: a failure at sound means version, graphics
        // and sound, so 3.
        std::size_t probesAsked;
    };
    const std::u16string component = u"DirectX 9.0bに必要なコンポーネントを確認できませんでした。";
    // A missing library gives the same text for each device, while a missing device gives a text
    // of its own.
    const Case cases[] = {
        {[](RecordedProbes& p) { p.versionReadable = false; },
         u"このPCにはDirectX 9.0bがインストールされていません。", 1},
        {[](RecordedProbes& p) { p.graphics = ProbeResult::kLibraryMissing; }, component, 2},
        {[](RecordedProbes& p) { p.graphics = ProbeResult::kDeviceMissing; },
         u"このPCにはDirectX 9.0bに対応したグラフィックスボードが搭載されていません。", 2},
        {[](RecordedProbes& p) { p.sound = ProbeResult::kLibraryMissing; }, component, 3},
        {[](RecordedProbes& p) { p.sound = ProbeResult::kDeviceMissing; },
         u"このPCにはDirectX 9.0bに対応したサウンドボードが搭載されていません。", 3},
        {[](RecordedProbes& p) { p.input = ProbeResult::kLibraryMissing; }, component, 4},
        {[](RecordedProbes& p) { p.input = ProbeResult::kDeviceMissing; },
         u"このPCにはDirectX 9.0bに対応した入力デバイスが接続されていません。", 4},
    };
    for (const Case& c : cases) {
        // Fresh probes clear both the log and the previous case's failure, which would otherwise
        // stop the later cases too early.
        probes = RecordedProbes();
        backEnd.boxes.clear();
        c.set(probes);
        EXPECT_EQ(Run(), 0);
        ASSERT_EQ(backEnd.boxes.size(), 1u);
        EXPECT_EQ(backEnd.boxes[0].text, c.text);
        EXPECT_EQ(backEnd.boxes[0].caption, u"error");
        EXPECT_EQ(backEnd.boxes[0].type, platform::MB_OK);
        // The one added is the release, which follows a failed check too. For sound that makes 4
        // entries.
        EXPECT_EQ(probes.asked.size(), c.probesAsked + 1) << "the probes after the failed one are not asked";
        EXPECT_EQ(probes.asked.back(), "release");
    }
    // The starter is not cleared between cases, so this one check covers them all.
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(Launcher, AFailedClientStartNamesTheClient) {
    starter.answer = false;
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_EQ(backEnd.boxes[0].text,
              u"ゲームを始めることができませんでした。KQClientというファイルを確認してください。");
}

TEST_F(Launcher, WithoutASplashFileTheBuiltInPictureIsCentredForThreeSeconds) {
    RecordedSplash splash(clock);
    EXPECT_EQ(Run(&splash), 0);
    ASSERT_EQ(splash.shown.size(), 1u);
    EXPECT_EQ(splash.shown[0].width, 480);
    EXPECT_EQ(splash.shown[0].height, 240);
    // Gives x 272, and y 264 below.
    EXPECT_EQ(splash.shown[0].x, (1024 - 480) / 2);
    EXPECT_EQ(splash.shown[0].y, (768 - 240) / 2);
    // An absolute time that equals the splash's length because the manual clock starts at 0.
    // Waiting in steps of 10 ms lands on 3000 exactly.
    EXPECT_EQ(splash.hiddenAt, std::optional<std::uint32_t>(kSplashMs));
    EXPECT_EQ(starter.started.size(), 1u) << "the client starts after the splash";
}

TEST_F(Launcher, ASplashFileThatDoesNotLoadGivesTheBuiltInPicture) {
    // A wrong signature, a right signature with a senseless header, and an empty file. The empty
    // one exists and passes the size check, so it is the decoder that turns it down. Each Run must
    // give up its lock on return, or the next round would show no splash.
    for (const std::string& bytes :
         {std::string("not a bitmap"), std::string("BM") + std::string(40, '\xff'), std::string()}) {
        folder.Write(kSplashFile, bytes);
        RecordedSplash splash(clock);
        Run(&splash);
        ASSERT_EQ(splash.shown.size(), 1u);
        EXPECT_EQ(splash.shown[0].width, 480);
        EXPECT_EQ(splash.shown[0].firstPixel, BuiltInSplashPicture().pixels[0]);
    }
}

// A 2 x 2 bitmap of 24 bits, rows from the bottom, each padded to 4 bytes: blue, green / red, white.
const std::string kTwoByTwo =
    std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0", 14) +
    std::string("\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x10\0\0\0", 24) + std::string(16, '\0') +
    std::string("\xff\0\0\0\xff\0\0\0\0\0\xff\xff\xff\xff\0\0", 16);

TEST_F(Launcher, ALoadableSplashFileIsShownCentred) {
    folder.Write(kSplashFile, kTwoByTwo);
    RecordedSplash splash(clock);
    Run(&splash);
    ASSERT_EQ(splash.shown.size(), 1u);
    EXPECT_EQ(splash.shown[0].width, 2);
    // Half of 1024 - 2; y is half of 768 - 2.
    EXPECT_EQ(splash.shown[0].x, 511);
    EXPECT_EQ(splash.shown[0].y, 383);
    // The file stores the bottom row first and each pixel as blue, green, red. The top-left pixel
    // is thus the ninth to eleventh data bytes, 00 00 ff.
    EXPECT_EQ(splash.shown[0].firstPixel, 0xffff0000u) << "the top row's first pixel is red";
}

TEST_F(Launcher, AnOversizedBitmapHeaderIsRefusedBeforeDecoding) {
    std::string huge = kTwoByTwo;
    // The width is little-endian from byte 18, so 02 00 becomes 02 7f, or 32514 pixels a row, with
    // only 16 bytes of pixels behind the header.
    huge[19] = '\x7f';  // width 0x7f02
    EXPECT_FALSE(platform::splash::DecodeBitmap(huge));
    // The unchanged file decodes, so the refusal above comes from that one byte.
    const auto decoded = platform::splash::DecodeBitmap(kTwoByTwo);
    ASSERT_TRUE(decoded);
    // Decoded rows run from the top, the reverse of the file: red, white, then blue, green.
    EXPECT_EQ(decoded->pixels,
              (std::vector<std::uint32_t>{0xffff0000u, 0xffffffffu, 0xff0000ffu, 0xff00ff00u}));
}

}  // namespace
}  // namespace launcher
