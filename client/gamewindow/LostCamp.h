#pragma once

#include "client/protocol/ItemIdentityRecords.h"

// A window serving the player from a camp (the shop 269, the repair shop 219) tells whether the camp is
// the one it was opened at.
class CampServiceWindow {
  public:
    virtual bool ServesCamp(const KQ_ItemIDPack& camp) const = 0;

  protected:
    ~CampServiceWindow() = default;
};

// An attacked camp was destroyed: the shop window of a shop camp (while a result is awaited) or the
// repair window of a repair camp, shown for that camp, closes with the camp-destroyed box. Other targets
// are left alone.
void CloseWindowsOfLostCamp(const KQ_ItemIDPack& target);
