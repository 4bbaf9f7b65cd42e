/*
 * Fills support text 393 with the item's display name and the container kind's name, in that
 * order, and posts it; an unknown template or a kind without a name posts nothing.
 */
#include "client/sheetwindows/ItemMovedJournal.h"

#include <string>

#include "client/core/SupportTexts.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/session/ClientSession.h"
#include "platform/text/WideFormat.h"

void PostItemMovedJournal(std::int32_t, std::int32_t targetKind, std::uint32_t templateId) {
    const ItemTemplate* item = GetClientSession()->Registry().GetItemTemplate(templateId);
    std::u16string kindName;
    if (!item || !GetContainerKindName(targetKind, kindName)) return;
    PostJournalInfo(
        platform::WideFormatString(ResourceText(393).c_str(), item->displayName.c_str(), kindName.c_str()));
}
