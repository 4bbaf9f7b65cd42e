#include "client/sheetwindows/CommunityWindow.h"

void ClearCommunityWindowList(std::vector<MemberEntry>& out) {
    out.clear();
    if (const auto* window = GameWindowRegistry::GetInstance().Get<CommunityWindow>(CommunityWindow::kId))
        window->CollectChosenMembers(out);
}
