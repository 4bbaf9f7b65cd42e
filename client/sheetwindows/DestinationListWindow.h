#pragma once

#include <cstdint>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/sheetwindows/DestinationList.h"
#include "qn/math/QnMath.h"

class CUiButton;
class CUiLabel;
class CUiListBox;
struct tagQN_TCB;

// The ids of a destination list window's list, label, two source buttons, go and close in its layout.
struct DestinationListControls {
    // A window without a label.
    static constexpr std::uint32_t kNone = 0;
    std::uint32_t list = 200, label = 201, listedButton = 203, bookmarkButton = 204, go = 205, close = 206;
};

// A window that lists destinations for the player to travel to: the window's own destination file for
// the kind of area the player is in (source mode 1), or the bookmarks of the coordinate list window
// (mode 0). Go travels to the selected row's place; while the journey is prepared the list, go and close
// wait disabled, and once it runs (game-state flag 2) the window hides and a watch lets the player break
// the journey off with the move-back key.
class DestinationListWindow : public GameWindow, public DestinationListHolder {
  public:
    // The controls of the travel windows' layouts.
    static constexpr DestinationListControls kControls{};
    static constexpr std::uint32_t kList = kControls.list, kLabel = kControls.label,
                                   kListedButton = kControls.listedButton,
                                   kBookmarkButton = kControls.bookmarkButton, kGoButton = kControls.go,
                                   kCloseButton = kControls.close;
    // Set while a journey runs.
    static constexpr std::uint32_t kJourneyFlag = 2;
    enum class Source : std::int32_t { Bookmarks = 0, Listed = 1 };

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // Reads the destination file once per kind of area, takes the player's faction and fills the rows.
    void Refresh() override;

    virtual void OnGo() = 0;
    void ShowListedDestinations();
    void ShowBookmarks();
    // The journey ended or was refused: hidden, no window active, the controls enabled.
    void EndTravelUi();
    // The cancel question ("stop the journey?") while the move-back key is held.
    void AskCancel();
    bool HasCancelQuestion() const;
    void CloseCancelQuestion();
    void CancelAnswered(bool accepted);
    // An area transfer: the destination file of the next area is read at the next refresh.
    void ClearList() override { own_.Clear(); }

    bool HasList() const { return list_ != nullptr; }
    bool IsReady() const { return HasList() && faction_ != 0; }
    // Between go and the journey's start (or its refusal).
    bool IsAwaitingJourney() const { return awaitingJourney_; }
    // The autopilot shows the HUD's flight message while its journey runs.
    virtual bool ShowsFlightMessage() const { return false; }
    Source GetSource() const { return source_; }

  protected:
    struct Files {
        const char16_t* ground;
        const char16_t* space;
        // Read after the area's file into the same list, when given.
        const char16_t* extra = nullptr;
    };
    using Controls = DestinationListControls;
    DestinationListWindow(std::int32_t id, std::int32_t cancelTextId, std::int32_t travelValue, Files files,
                          Controls controls = {})
        : GameWindow(id),
          cancelTextId_(cancelTextId),
          travelValue_(travelValue),
          files_(files),
          controls_(controls) {}

    // The window's own list offers the records of every faction (the bookmarks always do).
    virtual bool ListsEveryFaction() const { return false; }
    // Go is enabled only while a row is selected.
    virtual bool GoNeedsSelection() const { return true; }
    // The place of the row last used (UseSelection), in kilometres.
    const tagQN_3DVECTOR& Target() const { return target_; }
    CUiListBox* List() const { return list_; }

    // The selected row's place becomes the target; false (the target kept) without a valid row.
    bool UseSelection();
    void SetTravelControlsEnabled(bool enabled);
    // The target as the kilometre cell and the offset in metres within it.
    void TargetCell(tagQN_L3DVECTOR& cell, tagQN_3DVECTOR& offset) const;
    std::int32_t TravelValue() const { return travelValue_; }
    // 1 "TS", 2 "VORN".
    std::int32_t Faction() const { return faction_; }
    void StartWatch();

  private:
    std::uint16_t AreaKind() const;
    const DestinationList* SourceList() const;
    void Fill(const DestinationList& list, bool everyFaction);
    void SetSortKeys();
    bool HasValidSelection() const;
    void UpdateGoButton();

    std::int32_t cancelTextId_;
    std::int32_t travelValue_;
    Files files_;
    Controls controls_;
    CUiListBox* list_ = nullptr;
    CUiLabel* label_ = nullptr;
    CUiButton* go_ = nullptr;
    CUiButton* close_ = nullptr;
    bool travelControlsEnabled_ = true;
    // The open cancel question; checked against the UI manager before use.
    MessageWindow* cancelQuestion_ = nullptr;
    std::u16string cancelText_;
    DestinationList own_;
    tagQN_3DVECTOR target_;
    Source source_ = Source::Listed;
    std::int32_t faction_ = 0;
    bool awaitingJourney_ = false;
};

// The autopilot (274) flies the worn machine to the destination.
class AutopilotWindow final : public DestinationListWindow {
  public:
    static constexpr std::int32_t kId = window_id::kAutopilot;
    AutopilotWindow();
    void OnGo() override;
    bool ShowsFlightMessage() const override { return true; }

  private:
    void StartAutopilot();
};

// The rescue (275) and transport (276) windows book a transporter to the destination for a fee, paid from
// the purse or the bank.
class TransporterWindow : public DestinationListWindow, public PayingWindow {
  public:
    void OnGo() override;
    std::uint64_t Price() const override { return fee_; }
    void PayFrom(PaySource source) override { Depart(source == PaySource::Carried ? 1 : 0); }
    void CancelPayment() override { EndTravelUi(); }

  protected:
    struct Transporters {
        std::uint32_t ts, vorn;
    };
    TransporterWindow(std::int32_t id, std::int32_t cancelTextId, Files files, std::uint32_t fee,
                      MessageBoxOp feeQuestion)
        : DestinationListWindow(id, cancelTextId, kTravelValue, files),
          fee_(fee),
          feeQuestion_(feeQuestion) {}
    // The transporter of the player's nation for the area the player is in.
    virtual Transporters TransportersHere() const = 0;
    // Stores the target for the ride.
    virtual void SetRideTarget(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset) const = 0;

  private:
    static constexpr std::int32_t kTravelValue = 1500;
    // Pay source 1 the purse, 0 the bank.
    void Depart(std::int32_t paySource);

    std::uint32_t fee_;
    MessageBoxOp feeQuestion_;
};

class RescueWindow final : public TransporterWindow {
  public:
    static constexpr std::int32_t kId = 275;
    RescueWindow();

  private:
    Transporters TransportersHere() const override { return {400007, 400008}; }
    void SetRideTarget(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset) const override;
};

class TransportWindow final : public TransporterWindow {
  public:
    static constexpr std::int32_t kId = 276;
    TransportWindow();

  private:
    Transporters TransportersHere() const override;
    void SetRideTarget(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset) const override;
};

// The "ObserveCancel" watch of the window's journey (order 53, on the windows' task): once the journey
// runs it ends the window's travel UI; while it runs the move-back key asks whether to stop it; when it
// has ended the watch closes an open question, switches the terrain's loading back on and ends. A
// journey that never starts (the window's travel UI ended first) ends the watch too. Null without the task.
tagQN_TCB* CreateObserveCancelTcb(std::int32_t windowId);
