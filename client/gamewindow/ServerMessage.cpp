/*
 * Sends one text down two paths, the speakerless timed display first and then the journal, framed
 * there by a heading.
 */
#include "client/gamewindow/ServerMessage.h"

#include "client/comms/ServerMessages.h"
#include "client/gamewindow/JournalPosting.h"

namespace {
constexpr std::uint32_t kNoSpeaker = 0xFFFFFFFF;
}  // namespace

void ShowServerMessage(const std::u16string& text) {
    StartServerMessageDisplay(kNoSpeaker, text);
    PostJournalNotice(u"********** ServerMessage **********\n" + text + u"\n");
}
