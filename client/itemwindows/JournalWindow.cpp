#include "client/itemwindows/JournalWindow.h"

#include "client/gamewindow/MessageLog.h"

void JournalWindow::AddMessage(const std::u16string& line, std::uint32_t kind) {
    GetMessageLog().AddLine(line, kind);
    ReloadMessages();
}

void JournalWindow::ReloadMessages() { text_ = GetMessageLog().CollectLines(kindMask_, kShownLines, u'\n'); }

void JournalWindow::Reset() {
    kindMask_ = kAllKinds;
    ReloadMessages();
}
