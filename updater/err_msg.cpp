#include "updater/err_msg.h"

#include <array>
#include <string>

#include "platform/dialog/BackEnd.h"
#include "platform/text/WideFormat.h"
#include "platform/window/WindowMessages.h"

namespace updater {

namespace {

constexpr std::array<std::u16string_view, 10> kTexts{
    u"環境変数TMP(TEMP)が設定されていません。\r\nもしくは環境変数TMP(TEMP)"
    u"フォルダ上にこの実行ファイルが存在しています。\r\n処理を中断します。",
    u"同時に起動することはできません。\r\n処理を中断します。",
    u"\"%s\"に%sが見つかりませんでした。\r\n処理を中断します。",
    u"%sを読み込めませんでした。\r\n処理を中断します。",
    u"%sを解放できませんでした。\r\n処理を中断します。",
    u"%sが正しいものではありませんでした。\r\n処理を中断します。",
    u"正しい%sではありませんでした。\r\n処理を中断します。",
    u"更新対象ファイル%sが見つかりませんでした。\r\n処理を中断します。",
    u"更新対象ファイル%sをコピーできませんでした。\r\n処理を中断します。",
    u"%sが正常な動作をしていない可能性があります。\r\n処理を中断します。",
};

constexpr std::size_t kTextCapacity = 512;

}  // namespace

std::u16string_view StartErrorText(StartError id) { return kTexts[static_cast<std::size_t>(id) - 1]; }

void ShowStartError(StartError id, std::u16string_view caption, std::u16string_view first,
                    std::u16string_view second) {
    const std::u16string format(StartErrorText(id));
    const std::u16string firstText(first), secondText(second);
    std::array<char16_t, kTextCapacity> text{};
    platform::WideFormat(text.data(), text.size(), format.c_str(), firstText.c_str(), secondText.c_str());
    platform::dialog::ShowOwnerlessBox(text.data(), caption, platform::MB_OK | platform::MB_ICONWARNING);
}

}  // namespace updater
