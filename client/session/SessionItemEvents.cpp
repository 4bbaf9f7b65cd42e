/*
 * Passes a change to an item on to the windows, or asks for the item's information anew.
 */
#include "client/session/SessionItemEvents.h"

#include "client/core/WindowsPort.h"
#include "client/playerdata/SimpleItemInfo.h"
#include "client/session/RequestTcbs.h"

void OnSessionItemEvent(const SimpleItemInfo& item, std::uint16_t code) {
    const KQ_ItemIDPack pack(item._item_id, static_cast<std::uint32_t>(item._item_template_id));
    // Only the high byte decides: 0x0203 gives 2, an update. The low byte is ignored, and unlisted
    // values do nothing.
    switch (code >> 8) {
        case 1:
            WindowsPort::Get().RemoveItemFromWindows(item._place, pack, item._item_id);
            break;
        case 2:
            WindowsPort::Get().UpdateItemInWindows(item._place, pack);
            break;
        case 4:
            WindowsPort::Get().AddItemToWindows(item._place, pack);
            break;
        case 0x10:
            CreateRequestSimpleItemInfoTcb(item._item_id);
            break;
        default:
            break;
    }
}
