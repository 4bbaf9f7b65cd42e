#pragma once
// The chat and team windows' fixture: the sample layouts of windows 246, 250 to 252 and 291 to 296, the
// communication client logged in to a recorded chat client as the own player 7 (Ada), the own player at
// the head of the game state's player list, a HUD whose selected player the test sets, and the typed
// lines the chat senders were handed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/comms/ChatSend.h"
#include "client/comms/CommunicationClient.h"
#include "client/comms/tests/RecordedCmsClient.h"
#include "client/core/GameWindowIds.h"
#include "client/core/HudPort.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "tests/support/GameWindows.h"
#include "tests/support/ListedPlayer.h"
#include "tests/support/SampleResources.h"
#include "tests/support/ScopedPort.h"
#include "tests/support/WindowKit.h"

namespace communitytest {

inline constexpr std::int32_t kOwnId = 7;

// The little-endian word at an offset of a payload, read as the server reads it.
inline std::uint32_t WordAt(const testsupport::Bytes& bytes, std::size_t offset) {
    if (offset + 4 > bytes.size()) return 0xDEADBEEF;
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}
// The name of UTF-16 units at an offset, up to its terminator or the field's 32 units.
inline std::u16string NameAt(const testsupport::Bytes& bytes, std::size_t offset) {
    std::u16string name;
    for (std::size_t i = 0; i < 32 && offset + 2 * i + 1 < bytes.size(); ++i) {
        const auto unit = static_cast<char16_t>(bytes[offset + 2 * i] | bytes[offset + 2 * i + 1] << 8);
        if (unit == 0) break;
        name += unit;
    }
    return name;
}

// The HUD's selected player; none at -1.
class SelectingHud final : public HudPort {
  public:
    bool GetTargetedPlayerId(std::int32_t& playerId) const override {
        playerId = target;
        return target != -1;
    }
    void StartGroupChatWithChosenMembers() override { ++groupChats; }
    std::int32_t MatchWordFilter(std::int32_t list, std::u16string_view text) override {
        lists.push_back(list);
        return text.find(u"bad") == std::u16string_view::npos ? 1 : 0;
    }
    std::int32_t target = -1;
    int groupChats = 0;
    std::vector<std::int32_t> lists;
};

class CommunityWindowsTest : public testsupport::WindowKitTest {
  protected:
    CommunityWindowsTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        testsupport::AddCommunityWindowLayouts(layouts);
        LoadLayouts(layouts);
        client.AttachChatClient(&chat);
        chat.LogIn(kOwnId);
        chat.sent.clear();
        ChatMember own;
        own.SetPlayerId(kOwnId);
        own.SetName(u"Ada");
        client.SetOwnMember(own);
        SetChatLineSink([this](const ChatLine& line) { lines.push_back(line); });
        // The journal, so that journal lines reach the message log.
        testsupport::AddGameWindow(std::make_unique<GameWindow>(window_id::kJournal));
    }
    ~CommunityWindowsTest() override {
        SetChatLineSink(nullptr);
        Manager().SetDragObject(nullptr);
        client.Sessions().CloseAll();
        client.Sessions().CloseAllWindows();
        client.FriendGroups().Reset();
        client.AttachChatClient(nullptr);
        client.SetOwnMember(ChatMember{});
    }

    // The text of the message box shown, empty when none is.
    std::u16string ShownBox() {
        const MessageWindowQueue* queue = Registry().ExistingQueue();
        const MessageWindow* shown = queue ? queue->Shown() : nullptr;
        return shown ? shown->Text() : u"";
    }
    // A player payload dropped on the window: from the world (source -1) or from a window's control.
    void DropPlayer(CUiWindow& target, std::int32_t playerId, std::int32_t sourceWindow = -1,
                    std::int32_t sourceControl = -1) {
        auto payload = std::make_unique<PlayerDragPayload>();
        payload->playerId = playerId;
        payload->sourceWindowId = sourceWindow;
        payload->sourceElementId = sourceControl;
        Manager().SetDragObject(std::move(payload));
        target.OnNotify(target.GetId(), ui_notify::kDroppedOn, 0);
    }
    // What the recorded chat client sent of a user code.
    std::vector<testsupport::Bytes> SentOf(std::uint32_t userCode) const {
        std::vector<testsupport::Bytes> payloads;
        for (const RecordedCmsClient::Sent& sent : chat.sent)
            if (sent.userCode == userCode) payloads.push_back(sent.payload);
        return payloads;
    }

    CommunicationClient& client = GetCommunicationClient();
    RecordedCmsClient chat;
    SelectingHud hud;
    ScopedPort<HudPort> installedHud{&hud};
    testsupport::ListedPlayer own{static_cast<std::uint32_t>(kOwnId), u"Ada"};
    std::vector<ChatLine> lines;
};

}  // namespace communitytest
