#include "client/session/ItemHandlers.h"

#include <vector>

#include "client/app/GameState.h"
#include "client/app/SysErrMsgBox.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/objectdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/ItemQueries.h"
#include "client/session/RequestTcbs.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint16_t kSuccess = 2;
constexpr std::int32_t kWornRoot = 1;
constexpr std::int32_t kProductionContainer = 110006;
constexpr std::int32_t kHangar = 110003;
constexpr std::int32_t kOwnSwapPack = 110005;
constexpr std::uint32_t kRideFinishedOrder = 48;
constexpr std::uint16_t kClothesSection = 1;
constexpr std::uint16_t kReloadSection = 1;

ClientSession& Session() { return *GetClientSession(); }
PlayerObject* OwnPlayer() { return GetGameState()->GetOwnPlayer(); }

// The own machine went away (deleted, or into the hangar).
void OwnMachineGone() {
    if (PlayerObject* own = OwnPlayer()) {
        own->vehicleTemplateId = -1;
        PlayerObject::AddStatus(own, 0, PlayerObject::kGetOffOk);
    }
}

// During a trade, what arrived in the own swap pack is offered to the partner.
void OfferMovedItem(const KQ_MoveItemResult& move) {
    ClientSession& session = Session();
    SwapItemState& swap = *session.GetSwapItemState();
    if ((!swap.IsTrading() && swap.phase == 0) || move._tgt_container_template_id != kOwnSwapPack) return;
    if (move._item_id_moveing_with_creation != 0) {
        CreateRequestTargetSwapItemTcb(move._item_id_moveing_with_creation);
        return;
    }
    SimpleItemInfo source;
    if (!session.GetSimpleInfo(move._src_item_id, source)) return;
    const auto templateId = static_cast<std::uint32_t>(source._item_template_id);
    if (!IsCountableItemTemplate(templateId)) {
        CreateRequestTargetSwapItemTcb(move._src_item_id);
        return;
    }
    SimpleItemInfo stack;
    if (session.GetConItemInTemplateID(static_cast<std::uint64_t>(move._tgt_container_id), templateId, stack))
        CreateRequestTargetSwapItemTcb(stack._item_id);
}

}  // namespace

bool OnGameInfoDeleteItem() {
    KQ_PlayerItemIDPack deleted;
    if (!Session().NotifyDeleteItem(deleted)) return false;
    Session().ReleasePendingReply();
    if (deleted._root_type == kWornRoot &&
        kqItemTemplateUtil::Instance().IsVehicleTemplate(deleted._item_template_id))
        OwnMachineGone();
    return true;
}

bool OnGameInfoItemInfo() {
    ClientSession& session = Session();
    KQ_GetItemResult result;
    if (!session.NotifyItemInfo(result)) {
        ShowSysErrMsgBox(49);
        // No other answer will come for the request that counted it.
        session.ReleasePendingReply();
        return false;
    }
    if (result.code == kSuccess) {
        const std::int32_t classType = kqItemTemplateUtil::Instance().ClassType(result._item_template_id);
        PlayerObject* own = OwnPlayer();
        if (classType == kqItemTemplateUtil::ClassVehicle && result._root_type == kWornRoot && own) {
            own->vehicleTemplateId = static_cast<std::int32_t>(result._item_template_id);
        }
        std::vector<KQ_ItemIDPack> contents;
        if (kqItemTemplateUtil::HoldsItems(classType) &&
            session.GetContainerList(result._item_id, contents)) {
            for (const KQ_ItemIDPack& entry : contents) {
                if (entry._itemID != 0) CreateRequestSimpleItemInfoTcb(entry._itemID);
            }
        }
    }
    session.ReleasePendingReply();
    return true;
}

bool OnGameInfoMoveItem() {
    ClientSession& session = Session();
    KQ_MoveItemResult move;
    if (!session.NotifyMoveItem(move)) return false;
    session.ReleasePendingReply();
    if (move._code != kSuccess) return true;
    if ((move._section & 0xFF) == 2 && move._tgt_position == 0) {
        // Boarded a machine.
        CreateRideOnVehicleFinishedTcb();
        return true;
    }
    if (move._tgt_container_template_id == kHangar &&
        move._src_container_template_id != kProductionContainer) {
        OwnMachineGone();
    }
    OfferMovedItem(move);
    return true;
}

bool OnGameInfoEquipItem() {
    KQ_RequestEquipItem equip;
    if (!Session().NotifyEquipItem(equip)) return false;
    if (equip._section == kClothesSection) {
        if (PlayerObject* own = OwnPlayer()) PlayerObject::AddStatus(own, 0, PlayerObject::kEquipChange);
    }
    return true;
}

bool OnGameInfoUseItemBuff() {
    KQ_SectionCodePack pack;
    KQ_ResultRepairItem repair;
    if (!Session().ReceiveUseItem(pack, repair)) return false;
    Session().ReleasePendingReply();
    return true;
}

bool OnGameInfoUseItemWithTarget() {
    ClientSession& session = Session();
    KQ_UseItemWithTarget use;
    if (!session.NotifyUseItemWithTarget(use)) return false;
    if (use._section != kReloadSection) return true;
    if (use._code == kSuccess) session.ClearPendingCombatRequest();
    // The reload is over either way.
    if (ObjectDataManager* objects = GetGameState()->objectDataManager) objects->SetStateBit0(false);
    return true;
}

bool OnGameInfoFreeReload() {
    KQ_RequestUpdateNumber reload;
    return Session().NotifyFreeReload(reload);
}

bool OnGameInfoUpdateItemCount() {
    KQ_RequestUpdateNumber count;
    if (!Session().NotifyUpdateItemCount(count)) return false;
    Session().ReleasePendingReply();
    return true;
}

bool OnGameInfoFreeRepairWeapon() {
    KQ_RequestUpdateNumber repair;
    if (!Session().NotifyFreeRepairWeapon(repair)) return false;
    Session().ReleasePendingReply();
    return true;
}

tagQN_TCB* CreateRideOnVehicleFinishedTcb() {
    return QN::g_pGlobal->pCurrentTask->CreateTcb(u"RideOnVehicleFinishedTcb", RideOnVehicleFinishedTcb, 0,
                                                  kRideFinishedOrder, 0, nullptr, nullptr);
}

void RideOnVehicleFinishedTcb() {
    SimpleItemInfo vehicle;
    Session().GetWornVehicle(vehicle);
    if (PlayerObject* own = OwnPlayer()) {
        own->vehicleTemplateId = vehicle._item_template_id;
        own->vehicleItemId = vehicle._item_id;
        switch (GetMachineKindByTemplateId(vehicle._item_template_id)) {
            case 1:
                PlayerObject::AddStatus(own, 0, PlayerObject::kTransportOk);
                break;
            case 2:
                PlayerObject::AddStatus(own, 0, PlayerObject::kRescueOk);
                break;
            default:
                PlayerObject::AddStatus(own, 0, PlayerObject::kRideOk);
                break;
        }
    }
    QN::g_pGlobal->pCurrentTask->DeleteTcb(QnCurrentTcb());
}

void FinishRideAfterReplies(std::uint64_t itemId) {
    CreateRequestSimpleItemInfoTcb(itemId);
    Session().SuspendUntilReplies(CreateRideOnVehicleFinishedTcb());
}
