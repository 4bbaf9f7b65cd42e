/*
 * Runs a parentless window that owns its child controls and frame buttons, offers them messages
 * first and handles the rest itself. Showing, resizing and commands arrive as notices at OnNotify,
 * which calls the matching handler. A drag starts in MsgProc, which stores the grabbed zone and
 * the cursor's distance to each side; OnMouseMove derives the new rectangle from these until the
 * button goes up, a control takes a message or the cursor leaves the screen. Children are drawn in
 * two groups by style, in DrawChildren and DrawCaption.
 */
#include "client/ui/UiWindow.h"

#include <algorithm>
#include <span>

#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "platform/window/AppWindow.h"
#include "platform/window/WindowMessages.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"

namespace {

// The overlap of neighbouring frame buttons.
constexpr int16_t kFrameButtonOverlap = 2;
// Sounds are played with the window as the key.
constexpr int32_t kUiSoundMode = 2;

bool InZones(int32_t zone, std::initializer_list<int32_t> zones) {
    return std::find(zones.begin(), zones.end(), zone) != zones.end();
}

}  // namespace

CUiWindow::~CUiWindow() {
    // Frame buttons are not in children_, so they need their own loop here and wherever else all
    // controls are visited.
    for (uint16_t i = 0; i < frameButtonCount_; ++i) delete frameButtons_[i];
    while (CUiControl* child = children_.Front()) {
        // Unlinked before it is deleted, so the list holds no pointer to a dead child at any
        // moment.
        children_.Remove(child);
        delete child;
    }
}

bool CUiWindow::Create(uint32_t style, uint32_t id, uint32_t spriteSetId, std::u16string_view text, int16_t x,
                       int16_t y, int16_t width, int16_t height) {
    if (!CUiControl::Create(nullptr, style, id, spriteSetId, text, x, y, width, height)) return false;
    // The results are ignored on purpose of the flow: a window whose button has no picture is
    // still created, just without that button.
    if (style & ui_style::kCloseButton) AddFrameButton(0);
    if (style & ui_style::kSeeThroughButton) AddFrameButton(2);
    CUiManager& manager = CUiManager::GetInstance();
    openSound_ = manager.GetDefaultSound(0);
    closeSound_ = manager.GetDefaultSound(1);
    return true;
}

CUiControl* CUiWindow::AddChild(std::unique_ptr<CUiControl> child) {
    // The list holds plain pointers, so ownership passes to the window here and ends in the
    // destructor. A null child is not stored and null is returned.
    CUiControl* added = child.release();
    if (added) children_.Append(added);
    return added;
}

CUiControl* CUiWindow::FindChild(uint32_t id) const {
    // Children are searched before frame buttons, so a child with id 0 or 2 hides the frame button
    // of that id.
    for (CUiControl* child = children_.Front(); child; child = children_.Next(child))
        if (child->GetId() == id) return child;
    for (uint16_t i = 0; i < frameButtonCount_; ++i)
        if (frameButtons_[i]->GetId() == id) return frameButtons_[i];
    return nullptr;
}

bool CUiWindow::AddFrameButton(uint16_t n) {
    const CUiSpriteSet* face = CUiManager::GetInstance().GetFaceRegistry().Find(
        CUiManager::GetInstance().GetFrameButtonSpriteSet(n));
    const CUiSpritePiece* picture = face ? face->FindPiece(0, 0) : nullptr;
    if (!picture) return false;
    // The number n is also the button's id, and so the command that OnCommand receives: 0 hides
    // the window, 2 switches see-through. The button starts at 0, 0 because DrawCaption places it
    // at each draw.
    std::unique_ptr<CUiButton> button =
        n == 2 ? std::make_unique<CUiCheckButton>() : std::make_unique<CUiButton>();
    if (!button->Setup(this, ui_style::kCaptionTop, n, face->GetId(), u"", picture->width, picture->height, 0,
                       0))
        return false;
    return AddFrameButtonControl(std::move(button));
}

bool CUiWindow::HasSeeThroughToggle() const {
    for (uint16_t i = 0; i < frameButtonCount_; ++i)
        if (frameButtons_[i]->GetId() == 2) return true;
    return false;
}

bool CUiWindow::AddFrameButtonControl(std::unique_ptr<CUiControl> button) {
    // A refused button is destroyed on return, since the parameter still owns it.
    if (!button || frameButtonCount_ >= kMaxFrameButtons) return false;
    frameButtons_[frameButtonCount_++] = button.release();
    return true;
}

void CUiWindow::RefreshSpriteSet() {
    CUiControl::RefreshSpriteSet();
    for (CUiControl* child = children_.Front(); child; child = children_.Next(child))
        child->RefreshSpriteSet();
    for (uint16_t i = 0; i < frameButtonCount_; ++i) frameButtons_[i]->RefreshSpriteSet();
}

// Messages.

int CUiWindow::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!seeThrough_) {
        // Goes from back to front, the reverse of the drawing order, so the child drawn last is
        // asked first. Previous looks the child up again after its handler ran; if the handler
        // removed it from the list, the walk ends instead of following a dead node.
        for (CUiControl* child = children_.Back(); child; child = children_.Previous(child)) {
            if (child->IsVisible() && child->MsgProc(message, wParam, lParam)) {
                dragging_ = false;
                return 1;
            }
        }
    }
    for (uint16_t i = 0; i < frameButtonCount_; ++i) {
        CUiControl* button = frameButtons_[i];
        // In see-through mode the toggle is the one control still offered messages, otherwise the
        // mode could not be left by mouse.
        if (seeThrough_ && button->GetId() != 2) continue;
        if (button->MsgProc(message, wParam, lParam)) {
            dragging_ = false;
            return 1;
        }
    }
    CUiManager& manager = CUiManager::GetInstance();
    const int16_t x = platform::LowWord(lParam), y = platform::HighWord(lParam);
    switch (message) {
        case platform::WM_LBUTTONDOWN:
            // The hit test asks the manager which window lies at the point, so a window covered
            // there does not start a drag.
            if (manager.HitTestWindow(x, y) == this) {
                dragging_ = true;
                grabbedZone_ = HitZone(x, y);
                // Distances from the cursor to the left, top, right and bottom sides. Keeping them
                // constant during the drag stops the grabbed side from jumping to the cursor.
                grab_ = {int16_t(x - rect_.x), int16_t(y - rect_.y), int16_t(rect_.x + rect_.width - x),
                         int16_t(rect_.y + rect_.height - y)};
                return 1;
            }
            break;
        case platform::WM_LBUTTONUP:
            grabbedZone_ = kOutside;
            dragging_ = false;
            grab_ = {};
            break;
        case platform::WM_KEYDOWN:
            if (manager.GetTopWindow() == this) {
                if (wParam == platform::VK_RETURN) OnOk();
                if (wParam == platform::VK_ESCAPE) OnCancel();
            }
            // Key presses end here even when this is not the top window; the base class does not
            // see them.
            return 1;
        case platform::WM_CHAR:
            return 1;
        default:
            break;
    }
    return CUiControl::MsgProc(message, wParam, lParam);
}

bool CUiWindow::OnPiece(uint16_t piece, int16_t x, int16_t y) const {
    UiRect r;
    AddParentOrigins(GetFramePieceRect(piece), r);
    return UiRectHolds(r, x, y);
}

int32_t CUiWindow::HitZone(int16_t x, int16_t y) const {
    // The answer is the number of the frame piece hit, 0 for the inside and kOutside beyond the
    // window. A window without a face also answers kOutside, which OnMouseMove treats as a plain
    // move.
    const CUiSpriteSet* face = GetSpriteSet();
    if (!face || !UiRectHolds(GetScreenRect(), x, y)) return kOutside;
    // Corners before edges: where they overlap, the corner is the zone.
    static constexpr uint16_t kNinePartZones[] = {5, 6, 7, 8, 1, 2, 3, 4};
    static constexpr uint16_t kAcrossZones[] = {1, 2};
    static constexpr uint16_t kDownZones[] = {3, 4};
    std::span<const uint16_t> pieces;
    switch (face->GetFrameType()) {
        case ui_frame::kNinePart:
            pieces = kNinePartZones;
            break;
        case ui_frame::kAcross:
            pieces = kAcrossZones;
            break;
        case ui_frame::kDown:
            pieces = kDownZones;
            break;
        default:
            break;
    }
    // The first match wins, so the order of the tables matters. A piece without a picture is
    // passed over and cannot be grabbed.
    for (uint16_t piece : pieces)
        if (Piece(piece) && OnPiece(piece, x, y)) return piece;
    return 0;
}

int CUiWindow::OnMouseMove(uintptr_t wParam, int16_t mx, int16_t my) {
    if (!dragging_ || CUiManager::GetInstance().GetTopWindow() != this)
        return CUiControl::OnMouseMove(wParam, mx, my);
    // A fixed window still consumes the move, so the drag goes no further.
    if (style_ & ui_style::kFixed) return 1;
    int32_t x = rect_.x, y = rect_.y, w = rect_.width, h = rect_.height;
    const int32_t zone = grabbedZone_;
    // The title band, zone 3, moves the window even when it is resizable, so the height changes
    // from above only at the corners 5 and 6.
    if (!(style_ & ui_style::kResizable) || InZones(zone, {kOutside, 0, 3})) {
        x = mx - grab_[0];
        y = my - grab_[1];
    } else {
        // Limits one side's length: the minimum below, a positive maximum above.
        auto limit = [](int32_t length, int32_t minimum, int32_t maximum) {
            // The minimum is tested first and so wins over a smaller maximum; a maximum of 0 means
            // no upper limit.
            if (length < minimum) return minimum;
            if (maximum > 0 && length > maximum) return maximum;
            return length;
        };
        if (InZones(zone, {2, 6, 8})) w = limit(mx + grab_[2] - x, minWidth_, maxWidth_);
        if (InZones(zone, {1, 5, 7})) {
            // The right side is the fixed point: x is worked out from the limited width, so the
            // window does not slide once a limit is reached. From x 100 and width 200, a left side
            // dragged to 80 gives 220; with a maximum of 210 the width stops there and x becomes
            // 90, the right side still at 300.
            const int32_t right = x + w;
            w = limit(w + x - (mx - grab_[0]), minWidth_, maxWidth_);
            x = right - w;
        }
        if (InZones(zone, {4, 7, 8})) h = limit(my + grab_[3] - y, minHeight_, maxHeight_);
        // Same scheme as the left side, with the bottom held in place.
        if (InZones(zone, {5, 6})) {
            const int32_t bottom = y + h;
            h = limit(h + y - (my - grab_[1]), minHeight_, maxHeight_);
            y = bottom - h;
        }
    }
    if (w != rect_.width || h != rect_.height) SetSize(int16_t(w), int16_t(h));
    if (x != rect_.x || y != rect_.y) SetPosition(int16_t(x), int16_t(y));
    return 1;
}

void CUiWindow::OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) {
    switch (code) {
        case ui_notify::kFrame:
            if (const platform::AppWindow* window = QN::g_pGlobal->pWindow) {
                const platform::Point mouse = window->CursorClientPosition();
                const UiRect screen{0, 0, int16_t(QN::g_pGlobal->screenWidth),
                                    int16_t(QN::g_pGlobal->screenHeight)};
                // Checked on each frame notice, so a drag ends outside the screen without waiting
                // for a button-up message.
                if (!UiRectHolds(screen, mouse.x, mouse.y)) dragging_ = false;
            }
            OnFrame();
            break;
        case ui_notify::kAttached:
            OnAttached();
            break;
        case ui_notify::kCommand:
            OnCommand(senderId);
            break;
        case ui_notify::kResized:
            // Resize notices carrying another sender's id are ignored. The argument holds the old
            // size, width in the low half: 0x006400C8 is 200 by 100. The new size is read from the
            // client rectangle.
            if (senderId == id_) {
                const UiRect client = GetClientRect();
                OnResize(client.width, client.height, int16_t(argument & 0xFFFF), int16_t(argument >> 16));
            }
            break;
        case ui_notify::kShown:
            OnShow(true, argument != 0);
            break;
        case ui_notify::kHidden:
            OnShow(false, argument != 0);
            break;
        default:
            break;
    }
}

bool CUiWindow::OnCommand(uint32_t commandId) {
    CUiManager& manager = CUiManager::GetInstance();
    switch (commandId) {
        case 0:
            // This hides the window without setting closed_, which Close does.
            ShowEx(false, true, true);
            return true;
        case 2:
            if (seeThrough_) {
                // The mode changes before the activation and the sound in both branches. Entering
                // gives up activation, leaving takes it back.
                SetSeeThrough(false);
                manager.ActivateWindow(this);
                PlaySound(manager.GetDefaultSound(3));
            } else {
                SetSeeThrough(true);
                manager.ActivateWindow(nullptr);
                PlaySound(manager.GetDefaultSound(2));
            }
            return true;
        case 8:
            OnOk();
            return true;
        case 9:
            OnCancel();
            return true;
        default:
            return false;
    }
}

// Showing, sounds and focus.

void CUiWindow::ShowEx(bool show, bool withSound, bool activate) {
    CUiManager& manager = CUiManager::GetInstance();
    // A window being hidden gives up activation while it is still marked visible. The activate
    // argument has an effect only when showing.
    if (!show && manager.GetTopWindow() == this) manager.ActivateWindow(nullptr);
    if (show && activate) manager.ActivateWindow(this);
    visible_ = show;
    // The sound choice travels as the notice's argument; OnNotify turns it back into a flag for
    // OnShow.
    SendNotify(id_, show ? ui_notify::kShown : ui_notify::kHidden, withSound ? 1 : 0);
}

void CUiWindow::Close() {
    ShowEx(false, true, true);
    // Only a mark: the window is hidden but not destroyed here.
    closed_ = true;
}

void CUiWindow::SetModal(bool modal) {
    if (modal)
        style_ |= ui_style::kModal;
    else
        style_ &= ~ui_style::kModal;
}

void CUiWindow::SetSound(int32_t kind, const char16_t* fileName) {
    CUiSoundRegistry& sounds = CUiManager::GetInstance().GetSoundRegistry();
    // A name the registry cannot serve stores null, which PlaySound passes over, so the window is
    // then silent. Kinds other than 1 and 2 change nothing.
    if (kind == 1) openSound_ = sounds.GetSound(fileName);
    if (kind == 2) closeSound_ = sounds.GetSound(fileName);
}

void CUiWindow::PlaySound(tagQN_SOUND* sound) {
    if (sound) sound->Play(reinterpret_cast<uintptr_t>(this), 0, 0, kUiSoundMode);
}

void CUiWindow::OnShow(bool shown, bool withSound) {
    if (shown) {
        // A window shown again returns focus to the child that had it; without one, FocusNext
        // picks the first tab stop.
        if (focusedChild_)
            CUiManager::GetInstance().SetFocus(focusedChild_);
        else
            FocusNext();
        if (withSound) PlaySound(openSound_);
    } else if (withSound) {
        PlaySound(closeSound_);
    }
}

void CUiWindow::SetSeeThrough(bool seeThrough) {
    seeThrough_ = seeThrough;
    // The flag is set whether or not the window has a toggle; the cast skips a missing control or
    // one of another type.
    if (auto* toggle = dynamic_cast<CUiCheckButton*>(FindChild(2))) toggle->SetCheck(seeThrough, false);
}

CUiControl* CUiWindow::FindFocusableAfter(CUiControl* child) const {
    // The given child is tested too, so callers pass the neighbour when they want to move on. Null
    // in gives null out.
    for (; child; child = children_.Next(child))
        if (child->GetStyle() & ui_style::kTabStop) return child;
    return nullptr;
}

CUiControl* CUiWindow::FindFocusableBefore(CUiControl* child) const {
    for (; child; child = children_.Previous(child))
        if (child->GetStyle() & ui_style::kTabStop) return child;
    return nullptr;
}

void CUiWindow::FocusNext() {
    CUiControl* found = FindFocusableAfter(focusedChild_ ? children_.Next(focusedChild_) : children_.Front());
    // Wraps round to the front. With tab stops A, B and C and focus on C, nothing follows, so the
    // second search finds A. If the focused child is already the front one, there is nothing
    // before it to try and focus stays.
    if (!found && children_.Front() != focusedChild_) found = FindFocusableAfter(children_.Front());
    if (found) CUiManager::GetInstance().SetFocus(found);
}

void CUiWindow::FocusPrevious() {
    CUiControl* found =
        FindFocusableBefore(focusedChild_ ? children_.Previous(focusedChild_) : children_.Back());
    // The mirror of FocusNext: with focus on A the search starts again from the back and finds C.
    if (!found && children_.Back() != focusedChild_) found = FindFocusableBefore(children_.Back());
    if (found) CUiManager::GetInstance().SetFocus(found);
}

// Drawing.

void CUiWindow::DrawChildren() {
    CUiClipStack& clip = CUiManager::GetInstance().GetClipStack();
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    if (clip.Push(client)) {
        for (CUiControl* child = children_.Front(); child; child = children_.Next(child)) {
            // Caption children are left to DrawCaption, because the clip to the client area set
            // here would cut them off in the frame.
            if (!child->IsVisible() || (child->GetStyle() & ui_style::kCaptionArea)) continue;
            child->SetFade(fade_);
            child->Draw();
        }
    }
    // Runs even when the push answered false, which keeps the clip stack balanced for the next
    // drawer.
    clip.Pop();
}

void CUiWindow::DrawCaption() {
    CUiManager& manager = CUiManager::GetInstance();
    const CUiSpriteSet* face = GetSpriteSet();
    const bool ninePart = face && face->GetFrameType() == ui_frame::kNinePart;
    if (!text_.empty()) {
        // A nine-part frame has a title band, piece 3; other frames write the title in the client
        // area.
        const UiRect local = ninePart ? GetFramePieceRect(3) : GetClientRect();
        const CUiSpritePiece* reference = face ? face->FindPiece(ninePart ? 3 : 0, 0) : nullptr;
        UiRect area;
        AddParentOrigins(local, area);
        if (reference) {
            // The offsets move the start and shrink the area by the same amount, so the far side
            // stays put: an offset of 10 turns a width of 200 into 190 before alignment.
            area = {int16_t(area.x + reference->offsetX), int16_t(area.y + reference->offsetY),
                    int16_t(area.width - reference->offsetX), int16_t(area.height - reference->offsetY)};
            if (reference->flags & (CUiSpritePiece::kTextRight | CUiSpritePiece::kTextCentre)) {
                // Measured only when alignment needs it. A text 60 wide in an area of 190 moves by
                // 130 when right-aligned and by 65 when centred.
                const int16_t textWidth = manager.MeasureText(text_, font_).x;
                if (reference->flags & CUiSpritePiece::kTextRight)
                    area.x = int16_t(area.x + area.width - textWidth);
                else
                    area.x = int16_t(area.x + (area.width - textWidth) / 2);
            }
        }
        manager.DrawText({area.x, area.y}, text_, GetDrawColor(), font_, -1);
    }
    for (CUiControl* child = children_.Front(); child; child = children_.Next(child)) {
        const uint32_t style = child->GetStyle();
        if (!child->IsVisible() || !(style & ui_style::kCaptionArea)) continue;
        const UiRect& r = child->GetRect();
        int16_t x = r.x, y = r.y;
        // Right is tested before left and wins when both are set. These styles override the
        // child's stored position at every draw, so setting it elsewhere does not last.
        if (style & ui_style::kCaptionRight)
            x = int16_t(rect_.width - r.width - GetFramePieceWidth(2));
        else if (style & ui_style::kCaptionLeft)
            x = int16_t(-GetFramePieceWidth(1));
        if (style & ui_style::kCaptionTop) y = int16_t(-GetFramePieceHeight(0));
        child->SetPosition(x, y);
        child->SetFade(fade_);
        child->Draw();
    }
    // Without a face the title and the caption children are still drawn, but the frame buttons are
    // not.
    if (!face) return;
    int16_t shift = 0;
    for (uint16_t i = 0; i < frameButtonCount_; ++i) {
        CUiControl* button = frameButtons_[i];
        const int16_t width = button->GetRect().width;
        // Buttons run from the right side leftwards in the order they were added. In a window 300
        // wide with buttons 20 wide, the first is at 280; shift becomes 18 and the second is at
        // 262, overlapping the first by 2.
        int32_t x = rect_.width - shift - width, y = 0;
        if (ninePart) {
            if (const CUiSpritePiece* corner = face->FindPiece(6, 0)) {
                x -= corner->offsetX;
                y += corner->offsetY;
            }
            // Taking off the top height and left width moves the button out of the inner area into
            // the frame, as is done for caption children.
            if (const CUiSpritePiece* top = face->FindPiece(3, 0)) y -= top->height;
            if (const CUiSpritePiece* left = face->FindPiece(1, 0)) x -= left->width;
        }
        button->SetPosition(int16_t(x), int16_t(y));
        // While the window is see-through, its toggle gets fade 0 in place of the window's own.
        button->SetFade(seeThrough_ && button->GetId() == 2 ? 0 : fade_);
        button->Draw();
        shift = int16_t(shift + width - kFrameButtonOverlap);
    }
}

void CUiWindow::OnResize(int16_t width, int16_t height, int16_t oldWidth, int16_t oldHeight) {
    const int32_t dw = width - oldWidth, dh = height - oldHeight;
    for (CUiControl* child = children_.Front(); child; child = children_.Next(child)) {
        const uint32_t style = child->GetStyle();
        // A copy, since SetPosition and SetSize change the child while the old numbers are still
        // needed.
        const UiRect r = child->GetRect();
        int32_t x = r.x, y = r.y;
        // Following adds the change in size, so the distance to the far side is kept: a client
        // width going from 200 to 260 moves x from 150 to 210.
        if (style & ui_style::kFollowRight) x += dw;
        if (style & ui_style::kFollowBottom) y += dh;
        // Centring comes after following and replaces its result. It uses the child's width from
        // before any stretching below.
        if (style & ui_style::kCentreX) x = (width - r.width) / 2;
        if (style & ui_style::kCentreY) y = (height - r.height) / 2;
        child->SetPosition(int16_t(x), int16_t(y));
        if (style & (ui_style::kFollowWidth | ui_style::kFollowHeight))
            child->SetSize(int16_t(r.width + (style & ui_style::kFollowWidth ? dw : 0)),
                           int16_t(r.height + (style & ui_style::kFollowHeight ? dh : 0)));
    }
}
