/*
 * Passes the text of a server message packet to the windows port, and shows such a text for a
 * limited time. StartServerMessageDisplay measures the text and leaves it, with its start time, in
 * the work of a TCB found or created by name. DrawComServerMessage runs as that TCB's routine,
 * reads the same work and deletes the TCB once the time is over.
 */
#include "client/comms/ServerMessages.h"

#include <algorithm>

#include "client/comms/ChatBytes.h"
#include "client/comms/ChatMessageWork.h"
#include "client/comms/ChatTextDrawing.h"
#include "client/comms/cmsClient.h"
#include "client/core/GameState.h"
#include "client/core/WindowsPort.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/task/QnTask.h"

namespace {

constexpr const char16_t* kDisplayName = u"DrawComServerMessage";
constexpr std::uint32_t kDisplayOrder = 0;
constexpr float kDisplaySeconds = 10.0f;
constexpr std::size_t kTextOffset = 16;
// The window the message stands on.
constexpr std::int32_t kBottomWindow = 246;

}  // namespace

void ShowServerMessagePacket(const ChatPacketView& packet) {
    // No more than the view holds, whatever its size says.
    const std::size_t size = std::min(static_cast<std::size_t>(std::max(packet.size, 0)), packet.data.size());
    // A packet of 20 bytes leaves 4 for the text; one of 16 or fewer gives an empty text, and the
    // test keeps the unsigned subtraction from wrapping.
    const std::u16string text =
        size > kTextOffset ? chatbytes::LoadText(packet.data.data() + kTextOffset, size - kTextOffset, size)
                           : u"";
    WindowsPort::Get().ShowServerMessage(text);
}

void StartServerMessageDisplay(std::uint32_t speakerId, const std::u16string& text) {
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotCommunication];
    if (text.empty() || !task) return;
    tagQN_TCB* tcb = QN::g_pGlobal->pTask->SearchTcb(task, kDisplayName);
    if (!tcb) tcb = task->CreateTcbWith<ChatMessageWork>(kDisplayName, kDisplayOrder, DrawComServerMessage);
    if (!tcb) return;
    ChatMessageWork& work = *static_cast<ChatMessageWork*>(tcb->pWork);
    tagQN_FX2DVECTOR size{};
    QN::g_pGlobal->pFontSet->GetStringRectSize(text.c_str(), -1, tagQN_FX2DVECTOR{}, size);
    work.startTime = ChatTextNow();
    work.displayTime = kDisplaySeconds;
    work.speaker = speakerId;
    work.text = text;
    work.width = size.x;
    work.height = size.y;
}

void DrawComServerMessage() {
    ChatMessageWork& work = CurrentWork<ChatMessageWork>();
    // The alpha lands in the red bits under a fixed opacity byte: 0x80 gives 0xFF800000, a darker
    // red and not a fainter one.
    const D3DCOLOR colour = 0xFF000000u | static_cast<std::uint32_t>(work.alpha) << 16;
    // A missing window 246 counts as height 0.
    const std::int32_t top = static_cast<std::int32_t>(QN::g_pGlobal->screenHeight) -
                             WindowsPort::Get().WindowHeight(kBottomWindow) - work.height;
    DrawChatText(work, {0, ChatTextCoordinate(static_cast<float>(top))}, colour, false);
    // Tested after the draw, so the text still shows on the run that ends it; a start at 5.0 ends
    // at the first run past 15.0.
    if (ChatTextNow() > work.startTime + work.displayTime) QnDeleteCurrentTcb();
}
