/*
 * Sends journal lines through the journal window, which stores each one and redraws itself; talk
 * lines go straight into the message log, with no redraw of the journal from here.
 */
#include "client/itemwindows/JournalPosting.h"

#include "client/itemwindows/JournalWindow.h"
#include "client/itemwindows/MessageLog.h"

void PostJournalMessage(const std::u16string& text, std::uint32_t kind) {
    if (auto* journal = GameWindowRegistry::GetInstance().Get<JournalWindow>(window_id::kJournal))
        journal->AddMessage(text, kind);
}

void PostJournalInfo(const std::u16string& text) { PostJournalMessage(text, journal_kind::kInfo); }

void PostJournalNotice(const std::u16string& text) { PostJournalMessage(text, journal_kind::kNotice); }

void PostLogMessage(const std::u16string& text) { GetMessageLog().AddLine(text, journal_kind::kTalk); }
