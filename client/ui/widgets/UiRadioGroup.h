#pragma once

#include <cstdint>
#include <vector>

#include "client/ui/UiControl.h"

class CUiRadioButton;

// An invisible control that keeps its radio buttons mutually exclusive. The buttons are children of the
// window; the group only refers to them, in the order they joined.
class CUiRadioGroup : public CUiControl {
  public:
    bool Create(CUiControl* parent, uint32_t id) {
        return CUiControl::Create(parent, 1, id, 0, u"", 0, 0, 0, 0);
    }
    void Draw() override {}
    // Command 4 from a member: that member is checked, the others unchecked, silently and telling nobody.
    void OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) override;

    void AddMember(CUiRadioButton* button) { members_.push_back(button); }
    const std::vector<CUiRadioButton*>& Members() const { return members_; }
    // The first checked member; null when none is.
    CUiRadioButton* GetChecked() const;
    // Checks the member of the id (with its sound when asked) and unchecks the others silently; an id no
    // member has unchecks all. With notify, command 4 from the group to its parent.
    void Select(uint32_t id, bool notify, bool withSound);
    void SelectAndNotify(uint32_t id, bool withSound) { Select(id, true, withSound); }

  private:
    std::vector<CUiRadioButton*> members_;
};
