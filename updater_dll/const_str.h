#pragma once
// The fixed texts of the updater: the status line, the two questions and the coded error texts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

inline constexpr std::u16string_view kStatusConnecting = u"アップデートサーバに接続中です";
inline constexpr std::u16string_view kStatusReconnectWait = u"アップデートサーバ再接続待機中です";
inline constexpr std::u16string_view kStatusCheckingFiles = u"更新ファイルを確認しています";
inline constexpr std::u16string_view kStatusDownloading = u"更新ファイルをダウンロードしています";
inline constexpr std::u16string_view kStatusUpdatingFiles = u"ファイルを更新しています";
inline constexpr std::u16string_view kStatusCancelling = u"キャンセルしています";
inline constexpr std::u16string_view kStatusCancelled = u"キャンセルしました";
inline constexpr std::u16string_view kStatusCheckingFolder = u"インストールフォルダをチェックしています";
inline constexpr std::u16string_view kStatusPressStart = u"ゲームを開始するにはKQ起動ボタンを押してください";
inline constexpr std::u16string_view kStatusCheckingServer = u"アップデートサーバの状態を確認しています";

inline constexpr std::u16string_view kRepairQuestion =
    u"修復すると、不要なファイルは削除され、全ファイルが強制的に最新のものと置き換えられます\n"
    u"修復は時間がかかりますが、ファイルの破損などで正常に動作しない場合は、修復によって改善できる場合があり"
    u"ます\n"
    u"修復を実行しますか？";
inline constexpr std::u16string_view kAbortQuestion = u"処理を中断します\nよろしいですか？";

// Shown when a DNS look-up for the update or info servers fails; it has no code.
inline constexpr std::u16string_view kServerInfoUnavailable =
    u"アップデートサーバ情報を取得できませんでした。";

// The settings file beside the program.
inline constexpr std::string_view kSettingsFileName = "patch.ini";

// The three runs of an update pass, whose error callbacks turn the update machine's errors into codes.
enum class UpdateRun { PatchSet, InfoSet, SelfUpdate };
// Who raises a code: the application itself, any of the runs, or one run only.
enum class ErrorRaiser { Application, AnyRun, PatchSet, InfoSet, SelfUpdate };

struct UpdaterError {
    std::u16string code;  // "U10"
    // "エラーコード:" and the code, the failure's line and, for most codes, the line that the work stops.
    std::u16string text;
    ErrorRaiser raiser;
    // The update machine's error that the code answers; -1 for the application's own codes.
    std::int32_t machineError;
    // The start button stays disabled afterwards: the installed list is unusable and only a repair helps.
    bool clearsStartEnabled;
};

// Every code, U01 to U82, in order.
const std::vector<UpdaterError>& UpdaterErrors();
// The code that a run shows for the machine's error, or null when that run shows nothing for it.
const UpdaterError* RunError(UpdateRun run, std::int32_t machineError);
// The code of that name ("U07"), or null.
const UpdaterError* FindUpdaterError(std::u16string_view code);

}  // namespace updater
