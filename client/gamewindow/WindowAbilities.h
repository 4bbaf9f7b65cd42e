#pragma once

#include <cstdint>
#include <string>

#include "client/protocol/ItemIdentityRecords.h"

// The few abilities other code asks of particular windows. A window class that has one derives from its
// interface; callers find it with the registry's typed lookup (`GameWindowRegistry::Find<T>`), and a window
// without the ability answers null, so nothing happens.

// A window that waits for a request or an answer of the player counts as busy for the window gates, which
// ask it of the bank, the repair window, the character picture and the machine sheet.
class BusyWindow {
  public:
    virtual ~BusyWindow() = default;
    virtual bool IsBusy() const = 0;
};

// The character sheet (254): its money and its load over the carry capacity follow the player data.
class CharacterSheetWindow {
  public:
    virtual ~CharacterSheetWindow() = default;
    virtual void RefreshMoney() = 0;
    virtual void RefreshValues() = 0;
};

// A window with a title of its own (the trade window, the team windows).
class TitledWindow {
  public:
    virtual ~TitledWindow() = default;
    virtual void SetTitleText(const std::u16string& text) = 0;
};

// A window with a message line (the trade window: who is asked, what is going on).
class MessageLineWindow {
  public:
    virtual ~MessageLineWindow() = default;
    virtual void SetMessageText(const std::u16string& text) = 0;
};

// A window with a running log text (the team members, the conversations) appends lines to it.
class LogTextWindow {
  public:
    virtual ~LogTextWindow() = default;
    virtual void AppendLogText(const std::u16string& line) = 0;
};

// A window with a destination list of its own, read for the kind of area the player is in (the travel and
// teleport windows); an area transfer empties it, so that the next refresh reads the new area's file.
class DestinationListHolder {
  public:
    virtual ~DestinationListHolder() = default;
    virtual void ClearList() = 0;
};

// The window that shows the worn machine's radar range (the machine sheet), in metres.
class RadarRangeWindow {
  public:
    virtual ~RadarRangeWindow() = default;
    virtual void SetRadarRange(std::int32_t metres) = 0;
};

// A window that waits in a mode for the player's next step (the hangar, the bank); 0 is no mode.
class PendingModeWindow {
  public:
    virtual ~PendingModeWindow() = default;
    virtual std::int32_t PendingMode() const = 0;
};

// A window whose list takes a new item of its storage itself (the bank, whose tab follows the item).
class NewItemWindow {
  public:
    virtual ~NewItemWindow() = default;
    virtual void AddNewItem(const KQ_ItemIDPack& item) = 0;
};

// The quest hand-in window (272) while items and money of the own are offered in it.
class HandInOfferWindow {
  public:
    virtual ~HandInOfferWindow() = default;
    // The count of the item offered; false when the item is not offered.
    virtual bool FindOfferedItem(const KQ_ItemIDPack& item, std::uint64_t& count) const = 0;
    virtual std::int64_t OfferedMoney() const = 0;
    // The amount of the own item (or money) added to the offer.
    virtual void OfferItem(const KQ_ItemIDPack& item, std::uint64_t amount) = 0;
};

// The transfer window (273): the player its machines are handed to.
class TransferPartnerWindow {
  public:
    virtual ~TransferPartnerWindow() = default;
    // A player of the player list becomes the receiver; another id changes nothing.
    virtual void SetPartner(std::int32_t playerId) = 0;
};
