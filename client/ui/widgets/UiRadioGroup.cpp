#include "client/ui/widgets/UiRadioGroup.h"

#include "client/ui/widgets/UiRadioButton.h"

void CUiRadioGroup::OnNotify(uint32_t senderId, uint32_t code, uint32_t) {
    if (code == ui_notify::kCommand) Select(senderId, false, false);
}

CUiRadioButton* CUiRadioGroup::GetChecked() const {
    for (CUiRadioButton* member : members_)
        if (member->GetCheck()) return member;
    return nullptr;
}

void CUiRadioGroup::Select(uint32_t id, bool notify, bool withSound) {
    for (CUiRadioButton* member : members_) {
        if (member->GetId() == id)
            member->SetCheck(true, withSound);
        else
            member->SetCheck(false, false);
    }
    if (notify) NotifyParent(ui_notify::kCommand, 0);
}
