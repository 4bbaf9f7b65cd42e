/*
 * Takes an item's information from the session, notes the template of a vehicle the own player
 * wears, and requests the items inside a container. Both the failed and the successful path give
 * back the pending reply that the request had counted.
 */
#include "client/session/GameInfoHandlers.h"

#include <vector>

#include "client/app/GameState.h"
#include "client/app/SysErrMsgBox.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"

namespace {

constexpr std::int32_t kResultCodeSuccess = 2;
constexpr std::int32_t kWornRoot = 1;

}  // namespace

bool OnGameInfoItemInfo() {
    ClientSession& session = *GetClientSession();
    KQ_GetItemResult result;
    if (!session.NotifyItemInfo(result)) {
        ShowSysErrMsgBox(49);
        // No other answer will come for the request that counted it.
        session.ReleasePendingReply();
        return false;
    }
    if (result.code == kResultCodeSuccess) {
        const std::int32_t classType = kqItemTemplateUtil::Instance().ClassType(result._item_template_id);
        PlayerObject* own = GetGameState()->GetOwnPlayer();
        // The own player may not exist yet, in which case the template is not noted but the
        // contents below are still requested.
        if (classType == kqItemTemplateUtil::ClassVehicle && result._root_type == kWornRoot && own) {
            own->vehicleTemplateId = static_cast<std::int32_t>(result._item_template_id);
        }
        std::vector<KQ_ItemIDPack> contents;
        if (kqItemTemplateUtil::HoldsItems(classType) &&
            session.GetContainerList(result._item_id, contents)) {
            for (const KQ_ItemIDPack& entry : contents) {
                // Entries with item id 0 name no item, so no request is made for them.
                if (entry._itemID != 0) CreateRequestSimpleItemInfoTcb(entry._itemID);
            }
        }
    }
    session.ReleasePendingReply();
    return true;
}
