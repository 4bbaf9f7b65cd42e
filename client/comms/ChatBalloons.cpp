/*
 * Shows a nearby player's chat line over the speaker's head and posts it to a chat journal.
 * Creation checks the range, measures the text once and leaves text, times and speaker id in the
 * work area of a new TCB. DrawLocalChatMessage then runs on that TCB, finds the speaker again by
 * id, works out the screen point, lifts and fades the text, and deletes the TCB at the end. Both
 * stages depend on the same head point, so a speaker whose model gives none gets no balloon.
 */
#include "client/comms/ChatBalloons.h"

#include "client/comms/ChatMessageWork.h"
#include "client/comms/ChatTextDrawing.h"
#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/core/WindowsPort.h"
#include "client/core/WorldViewPort.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/graphics/QnViewport.h"
#include "qn/task/QnTask.h"

namespace {

constexpr const char16_t* kBalloonName = u"DrawLocalChatMessage";
constexpr std::uint32_t kBalloonOrder = 0;
constexpr std::uint32_t kFactionMask = 0xff000000;
constexpr std::uint32_t kFirstFaction = 0x1000000;
constexpr std::uint32_t kSecondFaction = 0x2000000;
// Pixels a second.
constexpr float kRiseSpeed = 10.0f;
constexpr std::int16_t kMaxBoxWidth = 256;
constexpr std::size_t kCharactersPerLine = 16;
constexpr std::int16_t kLineHeight = 16;
// Above the head's attach point: on foot, and aboard a machine.
constexpr float kHumanHeadLift = 0.4f;
constexpr float kMachineHeadLift = 3.0f;

// Takes attach point 0 of the model in use, human or machine, and raises it by that form's lift.
// Returns false with out unchanged when the model is missing or has no such point.
bool HeadPoint(const PlayerObject& speaker, tagQN_3DVECTOR& out) {
    tagQN_3DQST transform;
    float lift = kHumanHeadLift;
    if (speaker.IsInHumanForm()) {
        if (!speaker.humanModel || !speaker.humanModel->GetAttachPointTransform(0, transform)) return false;
    } else {
        if (!speaker.machineModel || !speaker.machineModel->GetAttachPointTransform(0, transform))
            return false;
        lift = kMachineHeadLift;
    }
    out = transform.translation;
    out.z += lift;
    return true;
}

// The result is squared, which saves the root, so limits must be squared too: 50 units away gives
// 2500.
float DistanceSqFromOwn(const GameState& state, const tagQN_3DVECTOR& point) {
    const tagQN_3DVECTOR offset = point - GetOwnPlayerTransform(state).translation;
    return offset.Dot(offset);
}

// The box the text is drawn in: a line of 16 characters at most 256 wide, one line for fewer.
void SizeBox(ChatMessageWork& work) {
    const std::size_t n = work.text.size();
    // One line for every full 16 units plus one more: 40 units give 2 * 16 + 16 = 48 pixels, and
    // exactly 32 give 48 as well.
    const tagQN_FX2DVECTOR maximum{
        kMaxBoxWidth, static_cast<std::int16_t>((n / kCharactersPerLine) * kLineHeight + kLineHeight)};
    tagQN_FX2DVECTOR measured{};
    const bool fits =
        QN::g_pGlobal->pFontSet->GetStringRectSize(work.text.c_str(), -1, maximum, measured) != 0;
    work.width = fits ? measured.x : kMaxBoxWidth;
    work.height = maximum.y;
    if (n < kCharactersPerLine) {
        work.width = measured.x;
        work.height = kLineHeight;
    }
}

// An unknown faction gets no mark, so its alliance line reads like a local one.
std::u16string FactionMark(std::uint32_t faction) {
    switch (faction) {
        case kFirstFaction:
            return u"◆TS◆ ";
        case kSecondFaction:
            return u"◆VORN◆ ";
        default:
            return {};
    }
}

void CreateBalloon(tagQN_TASK* task, std::uint32_t speakerId, const std::u16string& text, bool alliance) {
    GameState& state = *GetGameState();
    const PlayerObject* speaker = FindPlayer(state, static_cast<std::int32_t>(speakerId), 0);
    // Checked before anything is made, so a speaker out of range leaves no journal line either.
    if (!task || !speaker || !IsSpeakerInRange(*speaker, kBalloonMakeRange)) return;
    tagQN_TCB* tcb = task->CreateTcbWith<ChatMessageWork>(kBalloonName, kBalloonOrder, DrawLocalChatMessage);
    if (!tcb) return;
    ChatMessageWork& work = *static_cast<ChatMessageWork*>(tcb->pWork);
    work.text = text;
    SizeBox(work);
    work.startTime = ChatTextNow();
    // Copied at creation, so a later change of the option affects new balloons only.
    work.displayTime = GetOptionSettings()->utteranceDisplayTime.value;
    // The id is kept instead of the pointer because the player can leave the game while the
    // balloon is up.
    work.speaker = speakerId;

    const std::uint32_t faction = speaker->TestFlags(kFactionMask);
    // Only the journal line carries mark and name, as in "◆TS◆ [name] text"; the balloon shows the
    // bare text.
    const std::u16string line = (alliance ? FactionMark(faction) : u"") + u"[" + speaker->name + u"] " + text;
    const PlayerObject* own = state.GetOwnPlayer();
    // Without an own player the line goes to the other factions' journal.
    if (own && own->TestFlags(kFactionMask) == faction)
        WindowsPort::Get().PostChatJournalLine(line);
    else
        WindowsPort::Get().PostOtherFactionChatJournalLine(line);
}

}  // namespace

void CreateLocalBalloon(tagQN_TASK* task, std::uint32_t speakerId, const std::u16string& text) {
    CreateBalloon(task, speakerId, text, false);
}

void CreateAllianceBalloon(tagQN_TASK* task, std::uint32_t speakerId, const std::u16string& text) {
    CreateBalloon(task, speakerId, text, true);
}

bool IsSpeakerInRange(const PlayerObject& speaker, float limit) {
    tagQN_3DVECTOR head;
    return HeadPoint(speaker, head) && DistanceSqFromOwn(*GetGameState(), head) <= limit;
}

// x and y are written on success only. A false result covers a missing object or viewport as well
// as a point off screen or too far away.
bool GetBalloonScreenPos(const GameState* state, const PlayerObject* own, const PlayerObject* speaker,
                         float& x, float& y) {
    tagQN_3DVECTOR head;
    if (!state || !own || !speaker || !HeadPoint(*speaker, head)) return false;
    const tagQN_VIEWPORT* viewport = WorldViewPort::Get().GameSceneViewport(*const_cast<GameState*>(state));
    if (!viewport) return false;
    const tagQN_VIEWPORT::ScreenPoint point = viewport->Convert3DtoScreen(head);
    const float width = static_cast<float>(QN::g_pGlobal->screenWidth);
    const float height = static_cast<float>(QN::g_pGlobal->screenHeight);
    if (point.x < 0.0f || point.x > width || point.y < 0.0f || point.y > height || point.depth < 0.0f ||
        point.depth > 1.0f)
        return false;
    // This limit is tighter than the one for creation: a speaker 2,000 units away (4,000,000
    // squared) gets a balloon and a journal line, but the first draw removes the balloon.
    if (DistanceSqFromOwn(*state, head) > kBalloonDrawRange) return false;
    x = point.x;
    y = point.y;
    return true;
}

void DrawLocalChatMessage() {
    ChatMessageWork& work = CurrentWork<ChatMessageWork>();
    GameState& state = *GetGameState();
    const PlayerObject* speaker = FindPlayer(state, static_cast<std::int32_t>(work.speaker), 0);
    float x = 0.0f;
    float y = 0.0f;
    // One frame with the head off screen or out of range ends the balloon for good; it does not
    // return when the head comes back into view.
    if (!speaker || !GetBalloonScreenPos(&state, state.GetOwnPlayer(), speaker, x, y)) {
        QnDeleteCurrentTcb();
        return;
    }
    // No frame rate yet: the text stays where it is.
    if (QN::g_pGlobal->frameRate > 0.0f) work.rise += kRiseSpeed / QN::g_pGlobal->frameRate;
    // Each frame takes away 1 / (2 * display time) of what is left, so a display time of 5 keeps
    // 90 percent: 200 becomes 180, then 162. With a display time of zero the text turns
    // transparent at once and is deleted below.
    work.alpha = work.displayTime > 0.0f ? work.alpha - work.alpha / (2.0f * work.displayTime) : 0.0f;
    // A display time under 0.5 takes away more than is left, and converting a negative float to
    // unsigned is undefined.
    if (work.alpha < 0.0f) work.alpha = 0.0f;

    // White with the alpha in the top byte: 128 gives 0x80FFFFFF.
    const D3DCOLOR colour = static_cast<D3DCOLOR>(static_cast<std::uint32_t>(work.alpha) << 24 | 0x00FFFFFFu);
    // Centres the box on the head and sets its lower edge there, less the rise: a 100 by 16 box at
    // (320, 200) with a rise of 5 starts at (270, 179).
    const tagQN_FX2DVECTOR at{ChatTextCoordinate(x - 0.5f * static_cast<float>(work.width)),
                              ChatTextCoordinate(y - static_cast<float>(work.height) - work.rise)};
    DrawChatText(work, at, colour, true);

    if (work.alpha <= 0.0f || ChatTextNow() > work.startTime + work.displayTime) QnDeleteCurrentTcb();
}
