#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowControls.h"
#include "client/protocol/ItemIdentityRecords.h"

struct tagQN_TASK;
struct tagQN_TCB;

// The progress of one job on the audio clock: its gauge, the product's name and the percentage.
class ProgressTimer : public TimedProgressIndicator {
  public:
    void SetNameText(std::u16string_view text) { SetLabelText(text); }
    void Update() { UpdateProgress(); }
};

// What each production section makes: its progress window, the work the player is doing meanwhile and the
// sound played when the window shows (category 11; 0 none). Sections 6, 7 and values outside 1 to 10
// have no row.
struct ProductionSection {
    std::int32_t section;
    std::int32_t progressWindowId;
    std::int32_t workCode;
    std::uint32_t shownSound;
};
const ProductionSection* FindProductionSection(std::int32_t section);
bool IsImprovementSection(std::int32_t section);

// The progress window of one job in the product container (the item worn in place 7). It is made per
// accepted job, not by the creation table, and is keyed by the container's id pack. Shown, it starts its
// gauge over the job's duration; once the gauge is full and the player data says the job is finished it
// asks for the container's fresh data, and the wait for that answer closes it and shows the result.
class ProductionWindow : public GameWindow {
  public:
    static constexpr std::uint32_t kPicture = 201, kName = 202, kGauge = 203, kPercent = 204;

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override;
    // Only the timer: start 0, no duration.
    void Reset() override { timer_.Reset(); }
    void RequestThumbnailReload() override { ScheduleThumbnailReload(); }
    void ReloadThumbnails() override;

    void SetProductRecords(const KQ_ItemIDPack& container, const KQ_ItemIDPack& product,
                           std::int32_t colourIndex, std::int32_t section, std::int32_t replyCode);
    const KQ_ItemIDPack& GetProductRecord() const { return container_; }
    const ProgressTimer& Timer() const { return timer_; }
    bool CompletionRequested() const { return completionRequested_; }

  protected:
    explicit ProductionWindow(std::int32_t id) : GameWindow(id) {}

    // Each showing restarts the gauge from 0 over the job's whole duration and names the work.
    void OnShown();
    // The completion wait, once: false when it was begun before or the container's header is gone.
    bool BeginCompletion(std::int32_t& headerSection);
    void StartCompletionWait(std::int32_t section);

    ProgressTimer timer_;
    ImageBinding picture_;
    KQ_ItemIDPack container_;
    KQ_ItemIDPack product_;
    std::int32_t colourIndex_ = -1;
    std::u16string productName_;
    bool completionRequested_ = false;
    std::int32_t section_ = 0;
    std::int32_t replyCode_ = 0;
};

// The progress windows of machine manufacture (218), refining (229), clothes creation (225), weapon
// manufacture (233) and dismantling (220): complete when the gauge is full and the job is finished.
template <std::int32_t WindowId>
class ProductionWindowOf final : public ProductionWindow {
  public:
    static constexpr std::int32_t kId = WindowId;
    ProductionWindowOf() : ProductionWindow(WindowId) {}
};
using ProductionWindow218 = ProductionWindowOf<218>;
using ProductionWindow229 = ProductionWindowOf<229>;
using ProductionWindow225 = ProductionWindowOf<225>;
using ProductionWindow233 = ProductionWindowOf<233>;
using ProductionWindow220 = ProductionWindowOf<220>;

// The progress window of a machine improvement (221): completes on its gauge alone.
class ProductionWindow221 final : public ProductionWindow {
  public:
    static constexpr std::int32_t kId = 221;
    ProductionWindow221() : ProductionWindow(kId) {}
    void OnFrame() override;
};

// The job's duration in seconds: the improvement level's for sections 8 to 10, else the production
// template's; false without the container's header or the template it names.
bool GetProductionDuration(std::uint64_t containerId, std::int64_t& seconds);

// The work of "WaitGetProductiveContainerDataTcb": the container, the product (its template, and for an
// improvement the machine improved), the section and the produce reply's code (0 for a job reopened at
// scene start).
struct ProductiveContainerWork {
    KQ_ItemIDPack container;
    KQ_ItemIDPack product;
    std::int32_t section = 0;
    std::int32_t replyCode = 0;
};
void InitProductiveContainerWork(tagQN_TASK* task, tagQN_TCB* tcb);
void FreeProductiveContainerWork(tagQN_TASK* task, tagQN_TCB* tcb);
// Asks for the container's item information and waits, last in the windows' task, until the session's
// outstanding replies are in; it then closes the container's progress window and shows the result.
tagQN_TCB* CreateWaitGetProductiveContainerDataTcb(const KQ_ItemIDPack& container,
                                                   const KQ_ItemIDPack& product, std::int32_t section,
                                                   std::int32_t replyCode);
void WaitGetProductiveContainerDataTcb();

// The progress window of the section made, filled, shown centred and activated; false for a section
// without one. The caller keeps the list of open windows (ItemWindowState).
bool OpenProductionWindow(const KQ_ItemIDPack& container, const KQ_ItemIDPack& product,
                          std::int32_t colourIndex, std::int32_t section, std::int32_t replyCode);
// The open progress window of the container closed: hidden, and deleted by the UI manager.
void CloseProductionWindow(const KQ_ItemIDPack& container);
ProductionWindow* FindProductionWindow(const KQ_ItemIDPack& container);

// At the game scene's start: a job still running in the product container gets its progress window
// again (reply code 0); a finished one has its container released.
void RestoreProductionJob();
