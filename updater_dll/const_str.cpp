/*
 * Turns constant rows into the updater's coded errors and finds them by code or by the machine
 * error of a run. UpdaterErrors assembles the texts on its first call and keeps the list unchanged
 * afterwards, so the pointers that RunError and FindUpdaterError return into it stay valid. Some
 * machine errors occur in two rows, and the raiser decides between them: 10 is U60 for the patch
 * set and U70 for the information set.
 */
#include "updater_dll/const_str.h"

namespace updater {

namespace {

constexpr std::u16string_view kCodeLine = u"エラーコード:";
constexpr std::u16string_view kStopLine = u"処理を中断します";
// One wording for the self-update's, the patch set's and the information set's own MD5 list.
constexpr std::u16string_view kUpdateFileUnreadable = u"更新用ファイルの読み込みに失敗しました";
constexpr std::u16string_view kUpdateListUnreadable = u"更新用リストファイルの読み込みに失敗しました";
constexpr std::u16string_view kPatchListUnreadable = u"patch.lstの読み込みに失敗しました";
constexpr std::u16string_view kInfoListUnreadable = u"info.lstの読み込みに失敗しました";

// Holds views of literals only, so the table can be constexpr; the owning strings are made in
// UpdaterErrors.
struct Row {
    std::u16string_view code;
    std::u16string_view failure;
    // False leaves out the closing kStopLine, as for U01 and U06.
    bool stops;
    ErrorRaiser raiser;
    std::int32_t machineError;
    // Set for machine errors 11 and 13, which concern the installed list: U61, U63, U71 and U73.
    bool clearsStartEnabled;
};

// Machine errors: 4 copy, 6 folder, 7 connect, 8 get, 9 verify, 10 MD5 list, 11 installed list hash,
// 12 fetched list, 13 installed list, 14 install drive space, 15 temporary drive space, 16 self-update list,
// 17 signed list of another set, 18 signed list of an older release, 19 server certificate refused.
constexpr Row kRows[] = {
    {u"U01", u"ファイルが破損しています\n修復ボタンを押して修復して下さい", false, ErrorRaiser::Application,
     -1, false},
    {u"U04", u"patch.lstの作成に失敗しました", true, ErrorRaiser::Application, -1, false},
    {u"U05", u"info.lstの作成に失敗しました", true, ErrorRaiser::Application, -1, false},
    {u"U06", u"ブラウザ起動処理ができませんでした", false, ErrorRaiser::Application, -1, false},
    {u"U07", u"アップデートサーバはメンテナンス中です", true, ErrorRaiser::Application, -1, false},
    {u"U08", u"アップデートサーバは定期メンテナンス中です", true, ErrorRaiser::Application, -1, false},
    {u"U09", u"アップデートサーバ稼動状況が取得できませんでした", true, ErrorRaiser::Application, -1, false},
    {u"U10", u"アップデートサーバへの接続に失敗しました", true, ErrorRaiser::AnyRun, 7, false},
    {u"U11", u"ファイルのダウンロードに失敗しました", true, ErrorRaiser::AnyRun, 8, false},
    {u"U12", u"ダウンロードしたファイルの不整合が発生しました", true, ErrorRaiser::AnyRun, 9, false},
    {u"U13", u"ファイルのコピーに失敗しました", true, ErrorRaiser::AnyRun, 4, false},
    {u"U14", u"フォルダの作成に失敗しました", true, ErrorRaiser::AnyRun, 6, false},
    {u"U15", u"インストールドライブの容量不足です", true, ErrorRaiser::AnyRun, 14, false},
    {u"U16", u"一時ドライブの容量不足です", true, ErrorRaiser::AnyRun, 15, false},
    {u"U50", kUpdateFileUnreadable, true, ErrorRaiser::SelfUpdate, 16, false},
    {u"U60", kUpdateFileUnreadable, true, ErrorRaiser::PatchSet, 10, false},
    {u"U61", kPatchListUnreadable, true, ErrorRaiser::PatchSet, 11, true},
    {u"U62", kUpdateListUnreadable, true, ErrorRaiser::PatchSet, 12, false},
    {u"U63", kPatchListUnreadable, true, ErrorRaiser::PatchSet, 13, true},
    {u"U70", kUpdateFileUnreadable, true, ErrorRaiser::InfoSet, 10, false},
    {u"U71", kInfoListUnreadable, true, ErrorRaiser::InfoSet, 11, true},
    {u"U72", kUpdateListUnreadable, true, ErrorRaiser::InfoSet, 12, false},
    {u"U73", kInfoListUnreadable, true, ErrorRaiser::InfoSet, 13, true},
    {u"U80", u"更新用ファイルが別の種類の更新のものです", true, ErrorRaiser::AnyRun, 17, false},
    {u"U81", u"更新用ファイルがインストール済みのものより古いものです", true, ErrorRaiser::AnyRun, 18, false},
    {u"U82", u"アップデートサーバの証明書を確認できませんでした", true, ErrorRaiser::AnyRun, 19, false},
};

// Having no default label lets a compiler warn when a run is added to the enumeration but not
// here. The return after the switch serves values outside the enumeration.
ErrorRaiser RaiserOf(UpdateRun run) {
    switch (run) {
        case UpdateRun::PatchSet:
            return ErrorRaiser::PatchSet;
        case UpdateRun::InfoSet:
            return ErrorRaiser::InfoSet;
        case UpdateRun::SelfUpdate:
            return ErrorRaiser::SelfUpdate;
    }
    return ErrorRaiser::Application;
}

}  // namespace

const std::vector<UpdaterError>& UpdaterErrors() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const std::vector<UpdaterError> errors = [] {
        std::vector<UpdaterError> built;
        for (const Row& row : kRows) {
            std::u16string text(kCodeLine);
            // For U10 the text is "エラーコード:U10", the failure and the stop line, parted by newlines
            // with none at the end. U01's failure has a line break of its own.
            text.append(row.code).append(u"\n").append(row.failure);
            if (row.stops) text.append(u"\n").append(kStopLine);
            built.push_back({std::u16string(row.code), std::move(text), row.raiser, row.machineError,
                             row.clearsStartEnabled});
        }
        return built;
    }();
    return errors;
}

const UpdaterError* RunError(UpdateRun run, std::int32_t machineError) {
    for (const UpdaterError& error : UpdaterErrors()) {
        // For an AnyRun row the number is enough: 7 gives U10 in each run. Otherwise the raiser
        // has to match too, so 12 gives U62 or U72, and 10 in a self-update finds nothing and
        // yields null.
        if (error.machineError == machineError &&
            (error.raiser == ErrorRaiser::AnyRun || error.raiser == RaiserOf(run)))
            return &error;
    }
    return nullptr;
}

const UpdaterError* FindUpdaterError(std::u16string_view code) {
    for (const UpdaterError& error : UpdaterErrors()) {
        // The whole code has to match, including case: "U7" and "u07" find nothing.
        if (error.code == code) return &error;
    }
    return nullptr;
}

}  // namespace updater
