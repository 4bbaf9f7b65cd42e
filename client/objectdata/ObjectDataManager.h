#pragma once

#include <cstdint>
#include <vector>

#include "client/model/objdata/ObjectFactory.h"
#include "client/model/objdata/WeaponList.h"
#include "qn/math/QnMath.h"

// The client's register of machine and object data. Bit 0 of its state word is set while a reload awaits
// its reply; bit 1 while a weapon change does. It keeps a copy of the own player's position, and holds the
// object factory and the weapon list.
class ObjectDataManager {
  public:
    const ObjectFactory* GetObjectFactory() const { return &factory_; }
    WeaponList& GetWeaponList() { return weapons_; }
    // The item of the weapon link of the colour ID with the parts ID (the colour's first when no parts ID
    // matches); -1 for an unknown colour ID. This version knows the links it is given.
    int32_t FindWeaponLinkItem(int32_t colourId, int32_t partsId) const;
    struct WeaponLink {
        int32_t colourId = 0, partsId = 0, itemId = 0;
    };
    std::vector<WeaponLink> weaponLinks;
    void SetStateBit0(bool on) { SetBit(1, on); }
    void SetStateFlag(bool on) { SetBit(2, on); }
    std::uint16_t StateWord() const { return stateWord_; }
    // The copy of the own player's local position that collision and machine control read.
    void SetPlayerPosition(const tagQN_3DVECTOR& position) { playerPosition_ = position; }
    const tagQN_3DVECTOR& PlayerPosition() const { return playerPosition_; }

  private:
    void SetBit(std::uint16_t bit, bool on) {
        stateWord_ = static_cast<std::uint16_t>(on ? stateWord_ | bit : stateWord_ & ~bit);
    }

    ObjectFactory factory_;
    WeaponList weapons_;
    std::uint16_t stateWord_ = 0;
    tagQN_3DVECTOR playerPosition_;
};
