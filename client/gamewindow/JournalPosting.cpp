/*
 * Writes lines to the shared message log and brings the windows that show them up to date. The
 * journal functions all go through PostJournalMessage; talk and team lines go to the log directly.
 */
#include "client/gamewindow/JournalPosting.h"

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/render/sound/SoundEffectTable.h"

namespace {

constexpr std::int32_t kTeamMembersWindow = 295;

}  // namespace

void PostJournalMessage(const std::u16string& text, std::uint32_t kind) {
    GameWindow* journal = GameWindowRegistry::GetInstance().GetWindow(window_id::kJournal);
    // Tested before AddLine, so a line posted without a journal is dropped and does not turn up
    // later.
    if (!journal) return;
    GetMessageLog().AddLine(text, kind);
    // Has to follow AddLine, or the journal would redraw without the new line.
    journal->Refresh();
}

void PostJournalInfo(const std::u16string& text) { PostJournalMessage(text, journal_kind::kInfo); }

void PostJournalNotice(const std::u16string& text) { PostJournalMessage(text, journal_kind::kNotice); }

void PostJournalWarning(const std::u16string& text) {
    PostJournalMessage(text, journal_kind::kWarning);
    PlayRefusalSound();
}

void PostLogMessage(const std::u16string& text) { GetMessageLog().AddLine(text, journal_kind::kTalk); }

void PostTeamLogMessage(const std::u16string& text) {
    GetMessageLog().AddLine(text, journal_kind::kTeam);
    // The window gets its own copy with a line break added; the log takes the bare text.
    if (auto* team = GameWindowRegistry::GetInstance().Find<LogTextWindow>(kTeamMembersWindow))
        team->AppendLogText(text + u"\n");
}

void PlayRefusalSound() { GetSoundEffectTable().PlaySE(1, 38); }
