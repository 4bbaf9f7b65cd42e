#include "client/core/OptionSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "client/app/tests/ShellFiles.h"

namespace {

// A file as a user's client leaves it, with the cases the reader must take as stated.
const std::u16string kLoadedFile =
    u"#BGM音量 [0 - 16]\r\n"
    u"BGMVolume = 0\r\n"
    u"\r\n"
    u"TownDisplayAmount = 20\r\n"
    u"TownDisplayAmount=21\r\n"   // the same key again: the later line wins
    u"EnablePartyChat = 1 2\r\n"  // only the first word of a value counts
    u"SoundEffectVolume = 0\r\n"
    u"MachineQuality = abc\r\n"             // not a number: the range keeps its value
    u"UtteranceDisplayTime = 17\r\n"        // no such step: the range's first value
    u"\u3000WindowFixAlpha\t=\u3000 4\r\n"  // ideographic spaces and tabs around key and value
    u"Full-screen = 7\r\n"                  // integers are taken as they are
    u"Full-screenResolution = 3\r\n"        // beyond the display modes: 0
    u"CityTitleAnimation = -1\n"            // a bare line feed ends a line too
    u"Unknown = x y\r\n"                    // kept and written back, without a comment
    u"DebugInfo = 1\r\n"
    u"a line without an equals sign\r\n"
    u"#TownQuality = 3\r\n"      // a key starting with "#" is a comment
    u" = 5\r\n"                  // no key
    u"ShowCrimeWarning = \r\n";  // no value

// What Save writes after loading and applying kLoadedFile: every entry in ascending key order.
const std::u16string kSavedFile =
    u"#3Dサウンドポジションの状態 [0:normal 1:reverse]\r\n3DSoundPosition = 0\r\n\r\n"
    u"#BGM音量 [0 - 16]\r\nBGMVolume = 0\r\n\r\n"
    u"#街突入時アニメーションのON/OFF [0:OFF 1:ON]\r\nCityTitleAnimation = -1\r\n\r\n"
    u"#デバッグモード時　fps等の情報文字列表示切替 [0:OFF 1:ON]\r\nDebugInfo = 1\r\n\r\n"
    u"#コミュニティ勧誘 [0:不可 1:可]\r\nEnableCommunity = 1\r\n\r\n"
    u"#パーティーチャット使用 [0:不可 1:可]\r\nEnablePartyChat = 1\r\n\r\n"
    u"#部隊勧誘 [0:不可 1:可]\r\nEnableTeam = 1\r\n\r\n"
    u"#トレード要求 [0:不可 1:可]\r\nEnableTrade = 1\r\n\r\n"
    u"#フルスクリーンのON/OFF [0:OFF 1:ON]\r\nFull-screen = 7\r\n\r\n"
    u"#フルスクリーン時解像度設定 [0 - 機種依存]\r\nFull-screenResolution = 0\r\n\r\n"
    u"#乗り物の描画品質 [0 - 16]\r\nMachineQuality = 12\r\n\r\n"
    u"#売買確認表示 [0:OFF 1:ON]\r\nShowBuySellConfirm = 1\r\n\r\n"
    u"#犯罪警告表示 [0:OFF 1:ON]\r\nShowCrimeWarning = 1\r\n\r\n"
    u"#周囲のプレイヤーステータス表示のON/OFF [0:OFF 1:ON]\r\nShowPlayerStatus = 1\r\n\r\n"
    u"#ウェルカムウィンドウ表示 [0:OFF 1:ON]\r\nShowWelcomeWindow = 1\r\n\r\n"
    u"#SE音量 [0 - 16]\r\nSoundEffectVolume = 0\r\n\r\n"
    u"#街表示量 [0 - 20]\r\nTownDisplayAmount = 0\r\n\r\n"
    u"#都市の描画品質 [0 - 16]\r\nTownQuality = 8\r\n\r\n"
    u"Unknown = x\r\n\r\n"
    u"#メッセージ表示時間 [0 - 16]\r\nUtteranceDisplayTime = 0\r\n\r\n"
    u"#張り付きウィンドウ透過度 [0 - 16]\r\nWindowFixAlpha = 4\r\n\r\n"
    u"#非アクティブウィンドウ透過度 [0 - 16]\r\nWindowInactiveAlpha = 12\r\n\r\n";

class OptionSettingsTest : public ::testing::Test {
  protected:
    MemoryShellFiles shell_;
    FakeShellDevices devices_;
    OptionSettings options_;
    void SetUp() override {
        SetShellDevices(&devices_);
        options_.SetFileName(u"./kqoption.cfg");
    }
};

TEST_F(OptionSettingsTest, DefaultsAreTheStatedSteps) {
    struct Case {
        const char* key;
        const OptionRange& range;
        float value;
    };
    const Case cases[] = {
        {"TownQuality", options_.townQuality, 0.0145f},
        {"BGMVolume", options_.bgmVolume, 0.0f},
        {"SoundEffectVolume", options_.soundEffectVolume, 100.0f},
        {"MachineQuality", options_.machineQuality, 0.75f},
        {"UtteranceDisplayTime", options_.utteranceDisplayTime, 5.0f},
        {"TownDisplayAmount", options_.townDisplayAmount, 24.0f},
        {"WindowInactiveAlpha", options_.windowInactiveAlpha, 25.0f},
        {"WindowFixAlpha", options_.windowFixAlpha, 25.0f},
        {"unkeyed", options_.unkeyedRange1, 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.range.value, c.value) << c.key;
    EXPECT_EQ(options_.enablePartyChat, 1);
    EXPECT_EQ(options_.fullScreen, 0);
    EXPECT_EQ(options_.soundPosition3D, 0);
    EXPECT_EQ(options_.changed, 0);
    EXPECT_TRUE(options_.Entries().empty());
}

TEST_F(OptionSettingsTest, LoadedFileAppliesAndSavesAsStated) {
    shell_.files.AddFile("kqoption.cfg", MemoryShellFiles::Cp932(kLoadedFile));
    ASSERT_EQ(options_.Load(nullptr), 1);
    EXPECT_FLOAT_EQ(options_.bgmVolume.value, 0.0f);  // Load leaves the members alone
    options_.Apply();

    struct RangeCase {
        const char* key;
        const OptionRange& range;
        float value;
    };
    const RangeCase ranges[] = {
        {"BGMVolume 0", options_.bgmVolume, -3600.0f},
        {"TownDisplayAmount 21", options_.townDisplayAmount, 16.0f},
        {"SoundEffectVolume 0", options_.soundEffectVolume, 62.0f},
        {"MachineQuality abc", options_.machineQuality, 0.75f},
        {"UtteranceDisplayTime 17", options_.utteranceDisplayTime, 5.0f},
        {"WindowFixAlpha 4", options_.windowFixAlpha, 75.0f},
        {"TownQuality untouched", options_.townQuality, 0.0145f},
    };
    for (const auto& c : ranges) EXPECT_FLOAT_EQ(c.range.value, c.value) << c.key;
    EXPECT_EQ(options_.enablePartyChat, 1);
    EXPECT_EQ(options_.fullScreen, 7);
    EXPECT_EQ(options_.fullScreenResolution, 0);
    EXPECT_EQ(options_.cityTitleAnimation, -1);
    EXPECT_EQ(options_.showCrimeWarning, 1);

    options_.changed = 1;
    ASSERT_EQ(options_.Save(nullptr), 1);
    EXPECT_EQ(options_.changed, 0);
    EXPECT_EQ(shell_.files.Contents("kqoption.cfg"), MemoryShellFiles::Cp932(kSavedFile));
}

TEST_F(OptionSettingsTest, ValueTablesOfTheRanges) {
    using S = OptionSettings;
    struct Case {
        std::u16string line;
        OptionRange S::*range;
        float value;
    };
    const Case cases[] = {
        {u"TownDisplayAmount = 20", &S::townDisplayAmount, 36.0f},
        {u"TownDisplayAmount = 21", &S::townDisplayAmount, 16.0f},
        {u"TownDisplayAmount = 8", &S::townDisplayAmount, 24.0f},
        {u"BGMVolume = 16", &S::bgmVolume, 0.0f},
        {u"BGMVolume = 0", &S::bgmVolume, -3600.0f},
        {u"BGMVolume = -1", &S::bgmVolume, -3600.0f},
        {u"SoundEffectVolume = 8", &S::soundEffectVolume, 81.0f},
        {u"WindowInactiveAlpha = 16", &S::windowInactiveAlpha, 0.0f},
        {u"MachineQuality = 1", &S::machineQuality, 0.0625f},
    };
    for (const auto& c : cases) {
        shell_.files.AddFile("one.cfg", MemoryShellFiles::Cp932(c.line + u"\r\n"));
        OptionSettings options;
        ASSERT_EQ(options.Load(u"one.cfg"), 1);
        options.Apply();
        EXPECT_FLOAT_EQ((options.*c.range).value, c.value) << std::string(c.line.begin(), c.line.end());
    }
}

TEST_F(OptionSettingsTest, LoadedStepsComeBackOnSaveOrOneBelow) {
    // Storing turns a range's value back into a step by truncation: a loaded step comes back as itself
    // or, where the division falls just short, as the one below, never as any other step.
    struct Case {
        std::u16string key;
        int32_t steps;
    };
    const Case cases[] = {
        {u"TownQuality", 17},          {u"BGMVolume", 17},
        {u"SoundEffectVolume", 17},    {u"MachineQuality", 17},
        {u"UtteranceDisplayTime", 17}, {u"TownDisplayAmount", 21},
        {u"WindowInactiveAlpha", 17},  {u"WindowFixAlpha", 17},
    };
    for (const auto& c : cases) {
        for (int32_t step = 0; step < c.steps; ++step) {
            std::string text = std::to_string(step);
            OptionSettings options;
            ASSERT_EQ(options.ApplyEntry(c.key, std::u16string(text.begin(), text.end())), 1);
            options.StoreMembers();
            const std::u16string& saved = options.Entries().at(c.key);
            int32_t back = std::stoi(std::string(saved.begin(), saved.end()));
            EXPECT_TRUE(back == step || back == step - 1)
                << std::string(c.key.begin(), c.key.end()) << " step " << step << " came back as " << back;
        }
    }
}

TEST_F(OptionSettingsTest, LongLineIsOneLine) {
    // The tail of a line longer than the reader's 255-byte chunks must not count as a line of its own.
    std::u16string line = u"ShowWelcomeWindow = 0" + std::u16string(250, u' ') + u"EnableTeam = 0\r\n";
    shell_.files.AddFile("kqoption.cfg", MemoryShellFiles::Cp932(line + u"EnableTrade = 0\r\n"));
    ASSERT_EQ(options_.Load(nullptr), 1);
    options_.Apply();
    EXPECT_EQ(options_.showWelcomeWindow, 0);
    EXPECT_EQ(options_.enableTeam, 1);
    EXPECT_EQ(options_.enableTrade, 0);
    EXPECT_EQ(options_.Entries().size(), 2u);
}

TEST_F(OptionSettingsTest, AZeroByteEndsNothingButItself) {
    std::vector<uint8_t> bytes = MemoryShellFiles::Cp932(u"ShowWelcomeWindow = 0\r\n");
    bytes.insert(bytes.begin() + 5, 0);  // inside the key: the byte is dropped, the line kept
    const std::vector<uint8_t> next = MemoryShellFiles::Cp932(u"EnableTrade = 0\r\n");
    bytes.insert(bytes.end(), next.begin(), next.end());
    bytes.insert(bytes.end() - 2, 0);  // just before the line end of the second line
    const std::vector<uint8_t> last = MemoryShellFiles::Cp932(u"EnableTeam = 0\r\n");
    bytes.insert(bytes.end(), last.begin(), last.end());
    shell_.files.AddFile("kqoption.cfg", bytes);
    ASSERT_EQ(options_.Load(nullptr), 1);
    options_.Apply();
    EXPECT_EQ(options_.showWelcomeWindow, 0);
    EXPECT_EQ(options_.enableTrade, 0);
    EXPECT_EQ(options_.enableTeam, 0);
    EXPECT_EQ(options_.Entries().size(), 3u);
}

// Save writes only what Load reads back unchanged: an entry it could not is refused when set.
TEST_F(OptionSettingsTest, EveryStoredEntryReadsBackAsItWasSaved) {
    struct Case {
        std::u16string key;
        std::u16string value;
        bool stored;
    };
    const Case cases[] = {
        {u"Plain", u"value", true},
        {u"Kana", u"\u30c6\u30b9\u30c8", true},
        {u"CarriageReturn", u"a\r", false},
        {u"InnerReturn", u"a\rb", true},  // a return inside a value survives the reader
        {u"LineFeed", u"a\nb", false},
        {u"Zero", std::u16string(u"a\0b", 3), false},
        {u"\"a", u"1", false},
        {u"a=b", u"1", false},
        {u"Quoted", u"\"1\"", true},  // quotes the reader takes as quotes and keeps
        {u"Equals", u"1=2", false},   // the reader ends the value at the next "="
        {u"Blank", u"1 2", false},
        {u" Lead", u"1", false},
        {u"#Comment", u"1", false},
        {u"Empty", u"", false},
        {u"NoCp932\u0100", u"1", false},
        {u"Emoji", u"\U0001F600", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(options_.SetEntry(c.key, c.value), c.stored) << std::string(c.key.begin(), c.key.end());
    }
    ASSERT_EQ(options_.Save(nullptr), 1);
    OptionSettings reloaded;
    ASSERT_EQ(reloaded.Load(u"./kqoption.cfg"), 1);
    for (const Case& c : cases) {
        const auto found = reloaded.Entries().find(c.key);
        ASSERT_EQ(found != reloaded.Entries().end(), c.stored) << std::string(c.key.begin(), c.key.end());
        if (c.stored) {
            EXPECT_EQ(found->second, c.value) << std::string(c.key.begin(), c.key.end());
        }
    }
    EXPECT_EQ(reloaded.Entries(), options_.Entries());
}

TEST_F(OptionSettingsTest, DisplayModeIndexMustBeInTheList) {
    devices_.modes = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    struct Case {
        int32_t index;
        int32_t kept;
    };
    for (const Case& c : {Case{2, 2}, Case{3, 0}, Case{-1, 0}, Case{0, 0}}) {
        options_.SetResolutionIndex(c.index);
        EXPECT_EQ(options_.fullScreenResolution, c.kept) << c.index;
    }
}

TEST_F(OptionSettingsTest, MissingFileOrNameLeavesTheDefaults) {
    EXPECT_EQ(options_.Load(nullptr), 0);
    OptionSettings unnamed;
    EXPECT_EQ(unnamed.Load(nullptr), 0);
    unnamed.changed = 1;
    EXPECT_EQ(unnamed.Save(nullptr), 0);
    EXPECT_EQ(unnamed.changed, 0);
    EXPECT_FLOAT_EQ(options_.townDisplayAmount.value, 24.0f);
    // the first save writes the file from the defaults
    ASSERT_EQ(options_.Save(nullptr), 1);
    OptionSettings reread;
    ASSERT_EQ(reread.Load(u"kqoption.cfg"), 1);
    EXPECT_EQ(reread.Entries().size(), 20u);
    EXPECT_EQ(reread.Entries().at(u"TownDisplayAmount"), u"8");
}

TEST_F(OptionSettingsTest, CommentsAndTrimming) {
    EXPECT_STREQ(reinterpret_cast<const char*>(OptionSettings::GetComment(u"Nothing")), nullptr);
    EXPECT_EQ(std::u16string(OptionSettings::GetComment(u"BGMVolume")), u"#BGM音量 [0 - 16]\r\n");
    EXPECT_NE(OptionSettings::GetComment(u"DebugInfo"), nullptr);
    struct Case {
        std::u16string in;
        std::u16string out;
    };
    const Case cases[] = {
        {u"  1 2", u"1"}, {u"\u3000\tkey\u3000x", u"key"}, {u"value", u"value"}, {u"   ", u""}, {u"", u""},
    };
    for (const auto& c : cases) {
        std::u16string text = c.in;
        OptionSettings::Trim(text);
        EXPECT_EQ(text, c.out);
    }
}

}  // namespace
