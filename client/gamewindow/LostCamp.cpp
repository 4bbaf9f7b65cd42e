/*
 * Narrows the target down by template kind, camp template and facility kind to at most one window
 * id, then leaves the last word to the window itself, which must be shown and must serve this very
 * camp before it closes.
 */
#include "client/gamewindow/LostCamp.h"

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/masterdata/ShopObjectFacility.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/session/ClientSession.h"
#include "client/session/ResultWaiter.h"

namespace {

constexpr std::uint32_t kCampKind = 34;
constexpr std::int32_t kShopCamp = 9;
constexpr std::int32_t kRepairCamp = 8;
constexpr std::int32_t kShop = 269;
constexpr std::int32_t kRepair = 219;

void CloseServingWindow(std::int32_t id, const KQ_ItemIDPack& camp) {
    const auto* serving = GameWindowRegistry::GetInstance().FindShown<CampServiceWindow>(id);
    // A window opened at another camp of the same sort stays open, and without a closed window the
    // player gets no box.
    if (!serving || !serving->ServesCamp(camp)) return;
    HideWindow(id);
    GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgCampDestroyed);
}

}  // namespace

void CloseWindowsOfLostCamp(const KQ_ItemIDPack& target) {
    if (kqItemTemplateUtil::KindOf(target._templateID) != kCampKind) return;
    ClientSession& session = *GetClientSession();
    // The kind alone does not suffice: the facility lookup below runs just for a target with a
    // camp template.
    if (!session.Registry().GetCampTemplate(target._templateID)) return;
    switch (ShopObjectFacilityKind(session.Registry(), target._templateID)) {
        case kShopCamp:
            if (const ResultWaiter* waiter = session.GetResultWaiter(); waiter && waiter->HasResult())
                CloseServingWindow(kShop, target);
            return;
        case kRepairCamp:
            CloseServingWindow(kRepair, target);
            return;
        default:
            return;
    }
}
