// "/taxi": the transporter of the area is called for its fee, paid from the purse or the bank.
#include <array>

#include "client/core/GameState.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/gamewindow/WindowGates.h"
#include "client/hud/FacilityChecks.h"
#include "client/hud/SlashCommands.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/session/ResultWaiter.h"

namespace {

constexpr std::uint32_t kGroundTransporter = 400016, kSpaceTransporter = 400021;
constexpr std::uint32_t kNoTransporter = 0;
constexpr std::array<std::uint32_t, 10> kGroundTaxiAreas = {1, 4, 7, 10, 13, 14, 17, 18, 21, 24};
constexpr std::uint32_t kFirstSpaceTaxiArea = 43, kLastSpaceTaxiArea = 46;

std::uint32_t TransporterOfArea(std::uint32_t area) {
    for (std::uint32_t ground : kGroundTaxiAreas)
        if (ground == area) return kGroundTransporter;
    if (area >= kFirstSpaceTaxiArea && area <= kLastSpaceTaxiArea) return kSpaceTransporter;
    return kNoTransporter;
}

// While a call's fee question waits for its answers: another "/taxi" asks nothing.
bool g_taxiPending = false;

void EndTaxiCall() { g_taxiPending = false; }

// A pending call whose boxes were cleared away unanswered (the game left) has ended too.
bool TaxiCallOpen() {
    const MessageWindowQueue* queue = GameWindowRegistry::GetInstance().ExistingQueue();
    if (g_taxiPending &&
        !(queue && (queue->HoldsAnswer(OnTaxiFeeAnswer) || queue->HoldsAnswer(OnTaxiBankAnswer) ||
                    queue->HoldsAnswer(OnTaxiNoMoneyClosed))))
        EndTaxiCall();
    return g_taxiPending;
}

// The fee answers' request: the transporter of the kind of area the player is in.
void RequestTaxiFor(std::int32_t, PaySource source) {
    EndTaxiCall();
    RequestTaxi(source == PaySource::Carried ? 1 : 0);
}

}  // namespace

void RequestTaxi(std::int32_t paymentSource) {
    const std::uint32_t transporter = GetGameState()->IsGroundArea() ? kGroundTransporter : kSpaceTransporter;
    CreateGetOnTransporter(transporter, 0, 0, tagQN_3DVECTOR{0.0f, 0.0f, 0.0f}, paymentSource);
    GetClientSession()->GetResultWaiter()->Wait(1, nullptr);
}

std::int32_t TaxiCommand::Execute(const CommandTokens&) {
    if (!CanCallTaxi()) return 1;
    if (RefusedAsCriminal()) return 0;
    const std::uint32_t transporter = TransporterOfArea(GetGameState()->GetAreaNumber());
    // An area without a taxi, or a transporter whose template is missing, calls nothing: no fee is asked.
    const ItemTemplate* item =
        transporter == kNoTransporter ? nullptr : OwnPlayerData().Registry().GetItemTemplate(transporter);
    if (!item || TaxiCallOpen()) return 1;
    g_taxiPending = true;
    SetTaxiCommand({RequestTaxiFor, EndTaxiCall});
    GetMessageBoxStatic().Show(
        MessageBoxOp::ShowConfirmTaxiFee,
        {.number = static_cast<std::uint64_t>(item->salePriceBasis), .callback = OnTaxiFeeAnswer});
    return 1;
}
