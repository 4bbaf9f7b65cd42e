/*
 * Drives the clothes preview, where an avatar wears the product and a dye offers its colours in a
 * grid. Showing the window clears both lists and the dye controls, loads and dresses the avatar,
 * then refills the lists. Choosing a row in list 2 fills or clears the grid, and confirming a grid
 * position recolours the avatar. These steps share colourIndex_: ColourValue turns it into the
 * avatar's colour, and FlagByte returns its low byte. Before a request goes out, AcceptsChoice
 * compares the player's skill with the dye's requirement.
 */
#include "client/itemwindows/ProductPreviewWindow224.h"

#include <array>
#include <string>

#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/PictureTcbs.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/itemwindows/PreviewColourTable.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiGrid.h"
#include "client/xm/XmGlobalMaterials.h"
#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"

namespace {

constexpr std::uint32_t kListSelection = 256;
constexpr std::uint32_t kDyeKind = 35;

ClientSession& Session() { return *GetClientSession(); }

// The dye of a template of the dye kind; null for other templates and unknown dyes.
const DyeTemplate* DyeOf(std::uint32_t templateId) {
    if (kqItemTemplateUtil::KindOf(templateId) != kDyeKind) return nullptr;
    return Session().Registry().GetDyeTemplate(templateId);
}

}  // namespace

void ProductPreviewWindow224::OnAttached() {
    ProductPreviewWindow::OnAttached();
    colourGrid_ = Bind<CUiGrid>(kColourGrid);
    swatch_ = Bind<CUiControl>(kSwatch);
    colourLabel_ = Bind<CUiControl>(kColourLabel);
    avatar_.Attach(Bind<CUiControl>(kViewport));
}

// The shown code ends here and does not reach the base OnNotify; the other codes are passed on
// after their own handling.
void ProductPreviewWindow224::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown) {
        OnShown();
        return;
    }
    if (code == kListSelection && senderId == layout_.list2) OnMaterial2Chosen();
    if (code == ui_notify::kConfirmed && senderId == kColourGrid) OnColourChosen();
    if (code == ui_notify::kCommand && senderId == kSexSwitch) {
        avatar_.SwitchSex();
        // Kept only while a model is loaded. OnShown loads the next avatar with this value, so a
        // switched sex outlasts closing the window.
        if (avatar_.HasModel()) avatarSex_ = avatar_.Sex();
    }
    if (code == ui_notify::kDragBegun && senderId == kViewport) BeginTurn();
    if (code == ui_notify::kFrame) EachFrame();
    // Hiding gives up the avatar and the preview colours; OnShown loads both again, so nothing may
    // rely on them in between.
    if (code == ui_notify::kHidden) {
        avatar_.Release();
        preview_colours::Clear();
    }
    ProductPreviewWindow::OnNotify(senderId, code, argument);
}

void ProductPreviewWindow224::OnShown() {
    if (list1_.List()) list1_.Clear();
    if (list2_.List()) list2_.Clear();
    // Must come before BuildLooks: it sets colourIndex_ to 0, which ColourValue reads, so the
    // avatar starts in the product's colour 0 and not in one left by an earlier dye.
    ClearDyeControls();
    preview_colours::Load();
    // Covers a window shown before SetAvatarSex has supplied a sex.
    if (avatarSex_ == kUnknownSex) avatarSex_ = Session().PlayerRecord().sex;
    avatar_.ResetCamera();
    avatar_.Load(avatarSex_);
    ReloadThumbnails();
    avatar_.BuildLooks(static_cast<std::uint32_t>(product_.templateId), ColourValue());
    Refresh();
}

void ProductPreviewWindow224::ReloadThumbnails() {
    avatar_.ApplyLooks();
    ProductPreviewWindow::ReloadThumbnails();
}

std::int32_t ProductPreviewWindow224::ColourValue() const {
    return Session().Registry().GetTemplateColorValue(static_cast<std::uint32_t>(product_.templateId),
                                                      static_cast<std::uint32_t>(colourIndex_));
}

void ProductPreviewWindow224::BeginTurn() {
    avatar_.BeginTurn();
    auto payload = std::make_unique<PreviewDragPayload>();
    payload->sourceWindowId = kId;
    payload->sourceElementId = static_cast<std::int32_t>(kViewport);
    // Ownership of the payload moves to the UI manager. Its source ids name this window and the
    // viewport.
    CUiManager::GetInstance().SetDragObject(std::move(payload));
}

void ProductPreviewWindow224::EachFrame() {
    if (!IsShown()) return;
    if (const tagQN_GLOBAL& g = *QN::g_pGlobal; g.pWindow) {
        const platform::Point cursor = g.pWindow->CursorClientPosition();
        // Client positions run from 0 to size minus one: at a width of 1280, x = 1279 is still
        // inside and x = 1280 ends the turn.
        if (cursor.x < 0 || cursor.y < 0 || cursor.x >= static_cast<std::int32_t>(g.screenWidth) ||
            cursor.y >= static_cast<std::int32_t>(g.screenHeight))
            avatar_.EndTurn();
    }
    // Requested again each frame while the window is shown, so the picture keeps up with the
    // turning avatar.
    CreateReloadPictureCharaTcb(kId, 0);
}

void ProductPreviewWindow224::ClearDyeControls() {
    if (colourGrid_) {
        colourGrid_->DeleteAllItems();
        colourGrid_->SetVisible(false);
    }
    if (swatch_) swatch_->SetVisible(false);
    if (colourLabel_) {
        colourLabel_->SetText(u"");
        colourLabel_->SetEnabled(false);
    }
    colourIndex_ = 0;
}

// Null both without a selected candidate and for a candidate that is no dye.
const DyeTemplate* ProductPreviewWindow224::ChosenDye() const {
    const MaterialSelection* chosen = SelectedCandidate(list2_);
    return chosen ? DyeOf(chosen->templateId) : nullptr;
}

void ProductPreviewWindow224::OnMaterial2Chosen() {
    const MaterialSelection* chosen = SelectedCandidate(list2_);
    if (!chosen || kqItemTemplateUtil::KindOf(chosen->templateId) != kDyeKind) {
        ClearDyeControls();
        return;
    }
    const DyeTemplate* dye = DyeOf(chosen->templateId);
    if (!dye) return;
    colourIndex_ = dye->firstColourIndex;
    if (!colourGrid_) return;
    colourGrid_->DeleteAllItems();
    colourGrid_->SetVisible(true);
    if (swatch_) swatch_->SetVisible(true);
    const auto product = static_cast<std::uint32_t>(product_.templateId);
    // The end index is exclusive: a dye with first index 4 and end 7 covers 4, 5 and 6.
    for (std::uint32_t n = dye->firstColourIndex; n < dye->colourIndexEnd; ++n) {
        const std::int32_t colourValue = Session().Registry().GetTemplateColorValue(product, n);
        CUiGridItem item;
        if (!XmFindGlobalMaterialName(colourValue, item.text)) continue;
        item.value = preview_colours::ValueAt(colourValue);
        colourGrid_->AddItem(item);
    }
    colourGrid_->SetCurSel(0);
    ShowChosenColour();
}

void ProductPreviewWindow224::OnColourChosen() {
    if (!colourGrid_ || colourGrid_->GetCurSel() < 0) return;
    ShowChosenColour();
    // Set before the recolouring below, since ColourValue reads colourIndex_. Without a chosen dye
    // the index stays as it was.
    if (const DyeTemplate* dye = ChosenDye()) colourIndex_ = dye->firstColourIndex + colourGrid_->GetCurSel();
    ReloadThumbnails();
    avatar_.Recolour(static_cast<std::uint32_t>(product_.templateId), ColourValue());
}

// Needs no registry lookup: each grid item already carries the colour's name as text and its
// preview colour as value. Without a current item, label and swatch stay unchanged.
void ProductPreviewWindow224::ShowChosenColour() {
    CUiGridItem item;
    if (!colourGrid_ || !colourGrid_->GetItemText(item, colourGrid_->GetCurSel())) return;
    if (colourLabel_) {
        colourLabel_->SetText(item.text);
        colourLabel_->SetEnabled(true);
    }
    if (swatch_) swatch_->SetColorAdd(item.value);
}

// Reads the last stack as the second material, so chosen must not be empty. Other kinds pass
// unchecked, a dye without a template is refused silently, and too little skill is refused with a
// message.
bool ProductPreviewWindow224::AcceptsChoice(const std::vector<const MaterialSelection*>& chosen) {
    const std::uint32_t second = chosen.back()->templateId;
    if (kqItemTemplateUtil::KindOf(second) != kDyeKind) return true;
    const DyeTemplate* dye = DyeOf(second);
    if (!dye) return false;
    if (Session().MeetsSkillRequirements(std::array{dye->requirement})) return true;
    GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgDyeSkillTooLow,
                               {.context = static_cast<std::uint32_t>(Id())});
    return false;
}

void ProductPreviewWindow224::ShowListWindow() { CreateShowWindowTcb(layout_.listWindowId, 1, 1, 0); }
