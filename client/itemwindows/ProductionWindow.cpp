/*
 * Runs the progress windows of production jobs, from opening to the message that tells the player
 * how the job ended. OpenProductionWindow picks the window by section, gives it the job's records
 * and shows it, which starts the gauge. Frame handling waits for the end, then starts a wait task
 * that asks for fresh container data and, once resumed, closes the window and reports the result.
 * The container's id pack ties window, task and item data together. RestoreProductionJob enters
 * the same path with reply code 0.
 */
#include "client/itemwindows/ProductionWindow.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/ItemTextHelpers.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiImage.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiGauge.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kProductionSounds = 11;
constexpr std::uint32_t kSucceededSound = 7, kFailedSound = 8;
constexpr std::int32_t kReplySucceeded = 2;
constexpr std::uint32_t kLastInTask = 0xFFFFFFFF;
constexpr char16_t kWaitName[] = u"WaitGetProductiveContainerDataTcb";

// Sections 8, 9 and 10 are improvements and share window 221 and work code 4. Each window id used
// here needs a case in MakeProductionWindow; without one OpenProductionWindow returns false for
// that section.
constexpr std::array<ProductionSection, 8> kSections = {{
    {1, 218, 7, 32},
    {2, 229, 5, 11},
    {3, 225, 2, 23},
    {4, 233, 8, 32},
    {5, 220, 3, 12},
    {8, 221, 4, 12},
    {9, 221, 4, 12},
    {10, 221, 4, 12},
}};

ClientSession& Session() { return *GetClientSession(); }

void PlayProductionSound(std::uint32_t entry) { GetSoundEffectTable().PlaySE(kProductionSounds, entry); }

std::unique_ptr<ProductionWindow> MakeProductionWindow(std::int32_t windowId) {
    switch (windowId) {
        case ProductionWindow218::kId:
            return std::make_unique<ProductionWindow218>();
        case ProductionWindow229::kId:
            return std::make_unique<ProductionWindow229>();
        case ProductionWindow225::kId:
            return std::make_unique<ProductionWindow225>();
        case ProductionWindow233::kId:
            return std::make_unique<ProductionWindow233>();
        case ProductionWindow220::kId:
            return std::make_unique<ProductionWindow220>();
        case ProductionWindow221::kId:
            return std::make_unique<ProductionWindow221>();
        default:
            return nullptr;
    }
}

// An improvement succeeded when the produce reply said so. A job reopened at scene start has no reply: the
// improved machine tells, by having reached the level the job's header names.
bool ImprovementSucceeded(const ProductiveContainerWork& work) {
    if (work.replyCode != 0) return work.replyCode == kReplySucceeded;
    ProductRequestHeader header;
    std::int32_t level = 0;
    // The header's _reserve is the level aimed at: with 3 there, a machine now at level 3
    // succeeded and one still at 2 failed. A header or level that cannot be read counts as
    // failure.
    return Session().ReadProductionHeader(work.container._itemID, header) &&
           Session().GetVehicleImprovementLevel(work.product._itemID,
                                                static_cast<std::uint32_t>(work.section), level) &&
           level >= static_cast<std::int32_t>(header._reserve);
}

// Runs after the replies are in. Improvements are judged by ImprovementSucceeded, other sections
// by the materials check, whose output is nonzero for success.
void FinishProductionJob(const ProductiveContainerWork& work) {
    const ItemTemplate* product = Session().Registry().GetItemTemplate(work.product._templateID);
    if (!product) return;
    const std::u16string name = product->displayName.str();
    Session().GetItemWindowState()->CloseProgressWindow(work.container);
    bool succeeded = false;
    if (IsImprovementSection(work.section)) {
        succeeded = ImprovementSucceeded(work);
    } else {
        std::uint8_t present = 0;
        // A check that fails outright differs from one that reports 0: it shows the error message,
        // asks for the container's release and ends here, so no result message or sound follows.
        if (!Session().CheckProductionMaterials(work.container._itemID, present)) {
            GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgProductionError, {.kind = work.section});
            CreateRequestCancelProductContainerTcb(work.container._itemID);
            return;
        }
        succeeded = present != 0;
    }
    GetMessageBoxStatic().Show(
        succeeded ? MessageBoxOp::ShowMsgProductionSucceeded : MessageBoxOp::ShowMsgProductionFailed,
        {.name = name, .kind = work.section});
    PlayProductionSound(succeeded ? kSucceededSound : kFailedSound);
}

}  // namespace

const ProductionSection* FindProductionSection(std::int32_t section) {
    const auto row =
        std::find_if(kSections.begin(), kSections.end(),
                     [section](const ProductionSection& entry) { return entry.section == section; });
    return row == kSections.end() ? nullptr : &*row;
}

// The range matches the kSections rows that lead to window 221. It also decides how a job's
// product pack and the header's _reserve are read, so a new improvement section has to be added in
// both places.
bool IsImprovementSection(std::int32_t section) { return section >= 8 && section <= 10; }

void ProductionWindow::OnAttached() {
    picture_.Attach(Bind<CUiImage>(kPicture));
    auto* gauge = Bind<CUiGauge>(kGauge);
    timer_.SetControls(gauge, Bind<CUiControl>(kName), Bind<CUiControl>(kPercent));
    if (gauge) gauge->SetValue(0);
}

void ProductionWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown) OnShown();
    GameWindow::OnNotify(senderId, code, argument);
}

// Needs SetProductRecords to have run, as the section picks the sound and work code and the
// container gives the duration. Without readable times the gauge is not started and the work code
// stays as it was.
void ProductionWindow::OnShown() {
    const ProductionSection* row = FindProductionSection(section_);
    if (row && row->shownSound != 0) PlayProductionSound(row->shownSound);
    ScheduleThumbnailReload();
    std::int64_t seconds = 0;
    if (!GetProductionDuration(container_._itemID, seconds)) return;
    // The timer takes 32-bit milliseconds: 600 seconds give 600000, while 3000000 seconds would
    // give 3000000000 and are held at 2147483647. The product is formed in 64 bits, ahead of that
    // limit.
    const std::int64_t milliseconds =
        std::min<std::int64_t>(seconds * 1000, std::numeric_limits<std::int32_t>::max());
    timer_.Start(static_cast<std::int32_t>(milliseconds));
    if (row && row->workCode != 0) Session().currentWork = row->workCode;
}

void ProductionWindow::OnFrame() {
    // Stays at no production when the state cannot be read, so the check below keeps waiting
    // instead of completing the job.
    std::int32_t status = KQC_PlayerUtility::kNoProduction;
    Session().GetProductionState(container_._itemID, status);
    timer_.Update();
    // Both must hold: a gauge that fills before the player data says finished is tested again in
    // later frames.
    if (timer_.GetPercent() < 100.0 || status != KQC_PlayerUtility::kProductionFinished) return;
    std::int32_t headerSection = 0;
    if (!BeginCompletion(headerSection)) return;
    StartCompletionWait(headerSection);
    if (section_ != 0) Session().currentWork = 0;
}

void ProductionWindow221::OnFrame() {
    timer_.Update();
    if (timer_.GetPercent() < 100.0) return;
    std::int32_t headerSection = 0;
    if (!BeginCompletion(headerSection)) return;
    Session().currentWork = 0;
    StartCompletionWait(section_);
}

bool ProductionWindow::BeginCompletion(std::int32_t& headerSection) {
    if (completionRequested_) return false;
    // Set before the header is read, because OnFrame can come here in every frame after the gauge
    // is full; the flag limits a window to one completion attempt.
    completionRequested_ = true;
    ProductRequestHeader header;
    if (!Session().ReadProductionHeader(container_._itemID, header)) return false;
    headerSection = header._section;
    return true;
}

void ProductionWindow::StartCompletionWait(std::int32_t section) {
    CreateWaitGetProductiveContainerDataTcb(container_, product_, section, replyCode_);
}

void ProductionWindow::ReloadThumbnails() {
    const std::int32_t colour = Session().Registry().GetTemplateColorValue(
        product_._templateID, static_cast<std::uint32_t>(colourIndex_));
    picture_.SetSpriteHandle(
        GameWindowRegistry::GetInstance().PreviewCache().GetPreview(product_._templateID, colour));
}

void ProductionWindow::SetProductRecords(const KQ_ItemIDPack& container, const KQ_ItemIDPack& product,
                                         std::int32_t colourIndex, std::int32_t section,
                                         std::int32_t replyCode) {
    container_ = container;
    product_ = product;
    colourIndex_ = colourIndex;
    section_ = section;
    replyCode_ = replyCode;
    GetItemNameText(static_cast<std::int32_t>(product._templateID), colourIndex, productName_);
    timer_.SetNameText(productName_);
    ReloadThumbnails();
}

// The span between the job's start and end, so 1000 and 1600 give 600 seconds; the current time is
// read but does not enter it. On false, seconds keeps the caller's value.
bool GetProductionDuration(std::uint64_t containerId, std::int64_t& seconds) {
    std::int64_t start = 0, end = 0, now = 0;
    if (!Session().GetProductionTimes(containerId, start, end, now)) return false;
    seconds = end - start;
    return true;
}

void InitProductiveContainerWork(tagQN_TASK*, tagQN_TCB* tcb) { tcb->pWork = new ProductiveContainerWork; }

// Undoes InitProductiveContainerWork. The session stops waiting for the TCB before its work block
// is deleted.
void FreeProductiveContainerWork(tagQN_TASK*, tagQN_TCB* tcb) {
    Session().StopWaiting(tcb);
    delete static_cast<ProductiveContainerWork*>(tcb->pWork);
    tcb->pWork = nullptr;
}

tagQN_TCB* CreateWaitGetProductiveContainerDataTcb(const KQ_ItemIDPack& container,
                                                   const KQ_ItemIDPack& product, std::int32_t section,
                                                   std::int32_t replyCode) {
    tagQN_TASK* task = FindGameTask(GameState::Slot2DObjectTask);
    if (!task) return nullptr;
    tagQN_TCB* tcb = task->CreateTcbEx(kWaitName, WaitGetProductiveContainerDataTcb, nullptr, kLastInTask, 0,
                                       InitProductiveContainerWork, FreeProductiveContainerWork);
    if (!tcb) return nullptr;
    *static_cast<ProductiveContainerWork*>(tcb->pWork) = {container, product, section, replyCode};
    // The request is made before the TCB is suspended, so that its reply is among those waited
    // for.
    CreateRequestSimpleItemInfoTcb(container._itemID);
    Session().SuspendUntilReplies(tcb);
    return tcb;
}

void WaitGetProductiveContainerDataTcb() {
    if (const auto* work = static_cast<const ProductiveContainerWork*>(QnCurrentTcb()->pWork))
        FinishProductionJob(*work);
    QnDeleteCurrentTcb();
}

ProductionWindow* FindProductionWindow(const KQ_ItemIDPack& container) {
    const CUiPtrList<CUiWindow>& windows = CUiManager::GetInstance().Windows();
    for (CUiWindow* window = windows.Front(); window; window = windows.Next(window)) {
        auto* progress = dynamic_cast<ProductionWindow*>(window);
        // Other kinds of window fail the cast. Closed ones are passed over, so a new job's window
        // is not mistaken for one already on its way out.
        if (progress && !progress->IsClosed() && progress->GetProductRecord() == container) return progress;
    }
    return nullptr;
}

// The order matters: the records are set before ShowEx, because showing starts the gauge from
// them, and the manager takes ownership before the window is shown.
bool OpenProductionWindow(const KQ_ItemIDPack& container, const KQ_ItemIDPack& product,
                          std::int32_t colourIndex, std::int32_t section, std::int32_t replyCode) {
    const ProductionSection* row = FindProductionSection(section);
    std::unique_ptr<ProductionWindow> made = row ? MakeProductionWindow(row->progressWindowId) : nullptr;
    if (!made) return false;
    made->Create();
    made->Reset();
    made->SetProductRecords(container, product, colourIndex, section, replyCode);
    auto& window = static_cast<ProductionWindow&>(*CUiManager::GetInstance().AddWindow(std::move(made)));
    window.ShowEx(true, true, true);
    window.CenterOnScreen();
    GameWindowRegistry::GetInstance().ActivateWindow(&window);
    return true;
}

void CloseProductionWindow(const KQ_ItemIDPack& container) {
    if (ProductionWindow* window = FindProductionWindow(container)) window->Close();
}

void RestoreProductionJob() {
    ClientSession& session = Session();
    std::vector<std::uint64_t> ids;
    SimpleItemInfo container;
    ContainerItemView view;
    if (!session.GetWornSlot7ItemIds(ids) || ids.empty() || !session.GetSimpleInfo(ids.front(), container) ||
        !session.MakeContainerItemView(container._item_id, view))
        return;
    const std::int32_t section = view.header._section;
    if (view.count == KQC_PlayerUtility::kProductionFinished) {
        CreateRequestCancelProductContainerTcb(container._item_id);
        return;
    }
    if (view.count != KQC_PlayerUtility::kProductionRunning) return;
    const bool improvement = IsImprovementSection(section);
    // An improvement works on an existing machine and keeps its pack. Other jobs know only the
    // template to be made, so the item id is 0.
    const KQ_ItemIDPack product =
        improvement ? view.productPack : KQ_ItemIDPack(0, view.header._product_template_id);
    // _reserve holds the colour index for ordinary jobs but the level aimed at for improvements,
    // which therefore pass -1 as colour.
    const std::int32_t colourIndex = improvement ? -1 : static_cast<std::int32_t>(view.header._reserve);
    session.GetItemWindowState()->OpenProgressWindow(view.containerPack, product, colourIndex, section, 0);
}
