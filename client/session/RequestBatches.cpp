/*
 * Starts groups of item requests for the own player and sends the report line. The functions read
 * the session's current item data and hand the moves to request TCBs, so a return value says what
 * was started, not that the server has carried it out. Emptying the trade box sorts its contents
 * three ways: vehicles are put down, money is added to the player's money, and other goods move to
 * a container picked by template.
 */
#include "client/session/RequestBatches.h"

#include <array>
#include <string>
#include <vector>

#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "platform/text/Cp932.h"

namespace {

constexpr std::array<std::size_t, 8> kFixedContainerOrder = {0, 9, 1, 3, 10, 2, 4, 7};
constexpr std::int32_t kAnyPosition = -1;
constexpr std::uint32_t kReportLevel = 5;
// The narrow buffer of a report holds 260 bytes with its terminator.
constexpr std::size_t kReportBytes = 259;

// Where an item of the template goes back to: the on-foot container for carried goods, else the worn
// vehicle's first container or, without one, the container worn in slot 2.
bool ReturnContainerFor(ClientSession& session, std::uint32_t templateId, SimpleItemInfo& container) {
    if (GetItemTemplateKindFlag(templateId) != 0) return session.GetWornSimpleItemInfo(0, container);
    return session.GetWornVehicleContainer1(container) || session.GetWornSimpleItemInfo(2, container);
}

// The narrow text cut to the report buffer, never inside a two-byte character.
std::string ReportText(std::u16string_view text) {
    std::string narrow = platform::Utf16ToCp932(text);
    if (narrow.size() <= kReportBytes) return narrow;
    std::size_t end = 0;
    // The walk starts at the first byte because a trail byte can have the value of a lead byte, so
    // looking only at the cut would mislead. A two-byte character at offset 258 would end at 260,
    // past 259, so the text is cut to 258 bytes; a single byte there still fits.
    while (end < narrow.size()) {
        const std::size_t next =
            end + (platform::IsCp932LeadByte(static_cast<unsigned char>(narrow[end])) ? 2 : 1);
        if (next > kReportBytes) break;
        end = next;
    }
    narrow.resize(end);
    return narrow;
}

}  // namespace

void RequestFixedContainerInfos() {
    const std::vector<std::uint64_t>& ids = GetClientSession()->PlayerRecord().FixedContainerIDs;
    for (const std::size_t index : kFixedContainerOrder) {
        // An index past the end of the list still makes a request, with id 0.
        CreateRequestSimpleItemInfoTcb(index < ids.size() ? ids[index] : 0);
    }
}

std::int32_t ReturnTradeBoxContents() {
    ClientSession& session = *GetClientSession();
    SimpleItemInfo tradeBox;
    std::vector<KQ_ItemIDPack> contents;
    if (!session.GetSlot9SpecialContainer(tradeBox) ||
        !session.GetContainerList(tradeBox._item_id, contents) || contents.empty()) {
        return 0;
    }
    const kqItemTemplateUtil& kinds = kqItemTemplateUtil::Instance();
    for (const KQ_ItemIDPack& entry : contents) {
        SimpleItemInfo item;
        if (!session.GetSimpleInfo(entry._itemID, item)) continue;
        const auto templateId = static_cast<std::uint32_t>(item._item_template_id);
        if (kqItemTemplateUtil::IsVehicleClass(kinds.ClassType(templateId))) {
            // This request goes straight through the session, not through a TCB, so its pending
            // reply is counted here, and only after a successful send.
            if (session.RequestPutDownItem(item._item_id, *session.GetCoordinateRecord(),
                                           session.GetDirectionRecord(), 1)) {
                session.AddPendingReply();
            }
            continue;
        }
        std::uint64_t count = 0;
        session.GetItemCount(item._item_id, count);
        if (kinds.IsMoneyTemplate(templateId)) {
            CreateRequestAddMoneyTcb(item._item_id, count);
            continue;
        }
        SimpleItemInfo destination;
        // Without a destination the item stays in the trade box and the loop goes on with the next
        // one.
        if (!ReturnContainerFor(session, templateId, destination)) continue;
        CreateRequestMoveItemTcb(destination._item_id, item._item_id, static_cast<std::uint32_t>(count),
                                 kAnyPosition);
    }
    // The result is 1 even if every entry was skipped or refused.
    return 1;
}

tagQN_TCB* MoveItemToTradeBox(std::uint64_t itemId, std::uint32_t count) {
    ClientSession& session = *GetClientSession();
    SimpleItemInfo tradeBox;
    // A trading player without a slot 9 container also gets null, and no request is created.
    if (!session.GetSwapItemState()->IsTrading() || !session.GetSlot9SpecialContainer(tradeBox))
        return nullptr;
    return CreateRequestMoveItemTcb(tradeBox._item_id, itemId, count, kAnyPosition);
}

bool SendReportLine(std::u16string_view text) {
    return GetClientSession()->RequestReportMessage(kReportLevel, ReportText(text));
}
