/*
 * Chooses between two programs on the disc according to an injected version query. An answer that
 * is new enough leads straight to the installer; a failed or older one builds a question and
 * starts the graphics set-up only on Yes. Both starts go through one helper, and the exit code is
 * the same on each path.
 */
#include "autorun/autorun.h"

#include <string_view>

#include "platform/dialog/BackEnd.h"
#include "platform/probe/GlProbe.h"
#include "platform/process/ProcessStart.h"
#include "platform/process/ProgramFacts.h"
#include "platform/window/WindowMessages.h"
#include "updater_dll/EditionTable.h"

namespace autorun {

namespace {

constexpr std::uint32_t kNeededVersion = 9;
constexpr std::uint32_t kNeededRevision = 902;
constexpr std::size_t kLongestPath = 4095;

constexpr std::u16string_view kNotFoundStart = u"DirectXが存在しません。\n";
constexpr std::u16string_view kTooOldStart = u"DirectXのバージョンが古いものです。\n";
constexpr std::u16string_view kQuestionEnd =
    u"を実行するためにはDirectX9.0bの環境が必要です。\n\n今すぐセットアップしますか？";
constexpr std::u16string_view kCaption = u"DirectX9.0bをセットアップします";

// Opens the file relative to the program's folder, working in that folder; a path that would not fit is
// not opened, and what the start answers is not looked at.
void OpenBesideProgram(const std::string& folder, const char* relative) {
    // Joined without a separator, so the folder has to end in one: "/disc/" gives
    // "/disc/KQTA/setup".
    const std::string path = folder + relative;
    if (path.size() > kLongestPath) return;
    platform::process::SetCurrentFolder(folder);
    platform::process::StartProgram(path);
}

}  // namespace

int RunAutorun(const VersionQuery& query, const std::string& programFolder) {
    std::uint32_t version = 0, revision = 0;
    const bool found = query(version, revision);
    // Only the low 16 bits count: 0x10009 and 0x20386 pass as 9 and 902.
    if (found && (version & 0xffff) >= kNeededVersion && (revision & 0xffff) >= kNeededRevision) {
        OpenBesideProgram(programFolder, kInstaller);
        return 0;
    }
    const std::u16string question = std::u16string(found ? kTooOldStart : kNotFoundStart) +
                                    std::u16string(updater::kNormalEdition.table.productTitle) +
                                    std::u16string(kQuestionEnd);
    if (platform::dialog::ShowOwnerlessBox(question, kCaption, platform::MB_YESNO) == platform::IDYES)
        OpenBesideProgram(programFolder, kDirectXSetup);
    return 0;
}

bool GetDirectXVersion(std::uint32_t& version, std::uint32_t& revision) {
    // Cleared first, so a failed probe leaves zeros and not the caller's old values.
    version = revision = 0;
    const auto gl = platform::probe::ProbeOpenGl();
    if (!gl) return false;
    version = 9;
    // 901 is one below kNeededRevision, so an older context leads to the question.
    revision = gl->core33 ? 904 : 901;
    return true;
}

}  // namespace autorun
