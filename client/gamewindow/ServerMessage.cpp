#include "client/gamewindow/ServerMessage.h"

#include "client/gamewindow/JournalPosting.h"

void ShowServerMessage(const std::u16string& text) {
    PostJournalNotice(u"********** ServerMessage **********\n" + text + u"\n");
}
