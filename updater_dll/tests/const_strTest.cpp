#include "updater_dll/const_str.h"

#include <gtest/gtest.h>

#include <map>

namespace updater {
namespace {

// Machine error -> code, per run; every error 0 to 16 not listed shows nothing.
const std::map<std::int32_t, std::u16string> kShared = {{4, u"U13"}, {6, u"U14"},  {7, u"U10"}, {8, u"U11"},
                                                        {9, u"U12"}, {14, u"U15"}, {15, u"U16"}};

std::map<std::int32_t, std::u16string> With(std::map<std::int32_t, std::u16string> own) {
    own.insert(kShared.begin(), kShared.end());
    return own;
}

TEST(UpdaterErrors, EachRunTurnsTheMachineErrorsIntoItsCodes) {
    struct Case {
        UpdateRun run;
        std::map<std::int32_t, std::u16string> codes;
        const char* name;
    };
    const Case cases[] = {
        {UpdateRun::PatchSet, With({{10, u"U60"}, {11, u"U61"}, {12, u"U62"}, {13, u"U63"}}), "patch set"},
        {UpdateRun::InfoSet, With({{10, u"U70"}, {11, u"U71"}, {12, u"U72"}, {13, u"U73"}}),
         "information set"},
        {UpdateRun::SelfUpdate, With({{16, u"U50"}}), "self-update"},
    };
    for (const Case& c : cases) {
        for (std::int32_t machineError = 0; machineError <= 16; ++machineError) {
            const UpdaterError* error = RunError(c.run, machineError);
            const auto expected = c.codes.find(machineError);
            if (expected == c.codes.end()) {
                EXPECT_EQ(error, nullptr) << c.name << " shows nothing for error " << machineError;
            } else {
                ASSERT_NE(error, nullptr) << c.name << " error " << machineError;
                EXPECT_EQ(error->code, expected->second) << c.name << " error " << machineError;
            }
        }
    }
}

TEST(UpdaterErrors, OnlyTheUnreadableInstalledListsClearStartEnabled) {
    for (const UpdaterError& error : UpdaterErrors()) {
        const bool clears =
            error.code == u"U61" || error.code == u"U63" || error.code == u"U71" || error.code == u"U73";
        EXPECT_EQ(error.clearsStartEnabled, clears) << std::string(error.code.begin(), error.code.end());
    }
}

TEST(UpdaterErrors, TextsBeginWithTheirCodeAndMostEndWithTheStopLine) {
    ASSERT_EQ(UpdaterErrors().size(), 26u);
    for (const UpdaterError& error : UpdaterErrors()) {
        const std::string name(error.code.begin(), error.code.end());
        EXPECT_EQ(error.text.rfind(u"エラーコード:" + error.code + u"\n", 0), 0u) << name;
        const bool stops = error.code != u"U01" && error.code != u"U06";
        EXPECT_EQ(error.text.ends_with(u"\n処理を中断します"), stops) << name;
    }
    EXPECT_EQ(FindUpdaterError(u"U01")->text,
              u"エラーコード:U01\nファイルが破損しています\n修復ボタンを押して修復して下さい");
    EXPECT_EQ(FindUpdaterError(u"U63")->text,
              u"エラーコード:U63\npatch.lstの読み込みに失敗しました\n処理を中断します");
    EXPECT_EQ(FindUpdaterError(u"U09")->text,
              u"エラーコード:U09\nアップデートサーバ稼動状況が取得できませんでした\n処理を中断します");
    EXPECT_EQ(FindUpdaterError(u"U02"), nullptr);
    EXPECT_EQ(FindUpdaterError(u"U17"), nullptr);
}

TEST(UpdaterErrors, TheOwnMd5ListsShareOneWording) {
    const auto wording = [](std::u16string_view code) { return FindUpdaterError(code)->text.substr(11); };
    EXPECT_EQ(FindUpdaterError(u"U50")->text,
              u"エラーコード:U50\n更新用ファイルの読み込みに失敗しました\n処理を中断します");
    EXPECT_EQ(wording(u"U60"), wording(u"U50"));
    EXPECT_EQ(wording(u"U70"), wording(u"U50"));
    EXPECT_EQ(wording(u"U61"), wording(u"U63"));
    EXPECT_EQ(wording(u"U71"), wording(u"U73"));
    EXPECT_NE(wording(u"U61"), wording(u"U71"));
}

}  // namespace
}  // namespace updater
