/*
 * Builds the update and version dialog templates and the two step icons in code. Each is made on
 * first request and then handed out by reference to the same object. In the update dialog the
 * labels and marks of the steps take consecutive ids, so a step's controls can be reached by
 * adding its index to IDC_FIRST_STEP_LABEL or IDC_FIRST_STEP_MARK.
 */
#include "updater_dll/dialog_resources.h"

#include <cmath>

namespace updater {

namespace {

using platform::dialog::ControlKind;
using platform::dialog::DialogTemplate;
using platform::dialog::Icon;

DialogTemplate MakeUpdateDialog() {
    DialogTemplate dialog{IDD_UPDATE, u"KQアップデータ", 263, 116, u"UI Gothic", 9, {}};
    dialog.controls = {
        {IDC_START, ControlKind::DefaultPushButton, u"KQ起動", {154, 97, 50, 14}, true},
        {IDC_CANCEL, ControlKind::PushButton, u"キャンセル", {209, 97, 50, 14}, true},
        {IDC_REPAIR, ControlKind::PushButton, u"修復", {4, 97, 50, 14}, true},
        {IDC_SUPPORT, ControlKind::PushButton, u"サポートWeb", {99, 97, 50, 14}, true},
        {IDC_PROGRESS, ControlKind::ProgressBar, u"Progress1", {120, 59, 119, 9}, true},
        {IDC_REMAINING_TIME, ControlKind::RightText, u"残り時間 約1時間20分", {120, 79, 139, 8}, true},
        {IDC_PERCENT, ControlKind::RightText, u"35％", {241, 59, 18, 8}, true},
        {IDC_CURRENT_FILE, ControlKind::Text, u"hoge.txt", {120, 47, 139, 8}, true},
    };
    // The position in this array is the step's index and so fixes both its id and its row. A new
    // step needs a text here, as a missing entry would be a null pointer.
    const char16_t* const labels[kStepCount] = {
        u"インストールフォルダのチェック", u"サーバ状態の確認",
        u"インフォメーション更新",         u"アップデータの更新",
        u"アップデートファイルの確認",     u"更新ファイルのダウンロード",
        u"更新ファイルのインストール"};
    // Rows are 12 units apart, starting at 7, so step 2 has its label at 31.
    for (int step = 0; step < kStepCount; ++step)
        dialog.controls.push_back({std::uint16_t(IDC_FIRST_STEP_LABEL + step),
                                   ControlKind::Text,
                                   labels[step],
                                   {20, std::int16_t(7 + 12 * step), 81, 8},
                                   true});
    dialog.controls.push_back(
        {IDC_STATUS, ControlKind::SunkenText, u"パッチサーバに接続中です", {120, 6, 139, 38}, true});
    // Marks follow the same spacing but start two units higher: step 2 has its mark at 29, beside
    // the label at 31. They carry false in the last field, unlike the other controls.
    for (int step = 0; step < kStepCount; ++step)
        dialog.controls.push_back({std::uint16_t(IDC_FIRST_STEP_MARK + step),
                                   ControlKind::Icon,
                                   u"",
                                   {7, std::int16_t(5 + 12 * step), 20, 20},
                                   false});
    return dialog;
}

DialogTemplate MakeVersionDialog() {
    DialogTemplate dialog{IDD_VERSION, u"バージョン情報", 295, 119, u"ＭＳ Ｐゴシック", 9, {}};
    dialog.controls = {
        {IDC_VERSION_OK, ControlKind::DefaultPushButton, u"OK", {122, 99, 50, 14}, true},
        {IDC_VERSION_TEXT, ControlKind::ReadOnlyEdit, u"", {4, 5, 287, 87}, true},
    };
    return dialog;
}

// A filled disc of the colour inside a darker ring, on a clear ground.
Icon MakeDisc(std::uint32_t fill, std::uint32_t ring) {
    // Pixels start at 0, whose top byte is zero where the disc colours have 0xFF, so whatever the
    // circle leaves out stays clear.
    Icon icon{16, 16, std::vector<std::uint32_t>(16 * 16, 0)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The centre of 16 pixels lies between 7 and 8, hence 7.5. In row 7, x = 0 is about
            // 7.52 away and stays clear, x = 1 at 6.52 takes the ring, and x = 2 at 5.52 the fill.
            const double distance = std::hypot(x - 7.5, y - 7.5);
            if (distance <= 6.0)
                icon.pixels[std::size_t(y * 16 + x)] = fill;
            else if (distance <= 7.5)
                icon.pixels[std::size_t(y * 16 + x)] = ring;
        }
    }
    return icon;
}

}  // namespace

const DialogTemplate& UpdateDialogTemplate() {
    static const DialogTemplate dialog = MakeUpdateDialog();
    return dialog;
}

const DialogTemplate& VersionDialogTemplate() {
    static const DialogTemplate dialog = MakeVersionDialog();
    return dialog;
}

const Icon& StepIcon(std::uint16_t id) {
    // The current step is an amber disc, a finished one green.
    static const Icon current = MakeDisc(0xFFF0A020, 0xFF905000);
    static const Icon finished = MakeDisc(0xFF30B040, 0xFF106020);
    // An id other than IDI_FINISHED_STEP gets the current-step icon; no id is refused.
    return id == IDI_FINISHED_STEP ? finished : current;
}

}  // namespace updater
