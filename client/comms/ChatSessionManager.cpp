/*
 * Owns the chat sessions and tracks, without owning, the conversation windows made for them. A
 * session and its window point at each other, and a listed window also points back at the manager,
 * so each removal path has to clear the links that would otherwise dangle. Creating a session
 * inserts it, makes its window and raises the count of its kind; removing it undoes the session
 * and the count but leaves the window listed.
 */
#include "client/comms/ChatSessionManager.h"

#include <algorithm>

#include "client/core/ConversationPort.h"

namespace {

bool IsConversationKind(std::uint32_t kind) { return kind == kGroupChatSession || kind == kPartyChatSession; }

// A window outlives its session: it must not keep the session's address.
void ForgetSession(ChatSession& session) {
    // The window is detached only if it still shows this session; one already given another
    // session, or none, is left as it is.
    if (session.window && session.window->Session() == &session) session.window->SetSession(nullptr);
}

}  // namespace

// The listed windows can outlive the manager, so their owner pointers are cleared too.
ChatSessionManager::~ChatSessionManager() {
    CloseAll();
    for (ConversationView* window : windows_) window->SetOwner(nullptr);
}

// Also serves as the check for a supported kind: null for anything but the two chat kinds.
std::int32_t* ChatSessionManager::CountOf(std::uint32_t kind) {
    if (kind == kGroupChatSession) return &groupCount_;
    if (kind == kPartyChatSession) return &partyCount_;
    return nullptr;
}

// The lookup uses Matches, so the stored key can differ from the probe in its leader id and spare
// word.
ChatSession* ChatSessionManager::Find(const ChatSessionKey& key) {
    const auto* found = sessions_.Find(key);
    return found ? found->get() : nullptr;
}

ChatSession* ChatSessionManager::GetOrCreate(const ChatSessionKey& key) {
    if (ChatSession* found = Find(key)) return found;
    std::int32_t* count = CountOf(key.GroupStatus);
    // Tested before anything is allocated, so an unsupported kind leaves no session behind.
    if (count == nullptr) return nullptr;
    auto created = std::make_unique<ChatSession>(key);
    // The raw pointer is taken before the move and stays good, as the map receives ownership of
    // the same object.
    ChatSession* session = created.get();
    sessions_.Insert(key, std::move(created));
    session->window =
        ConversationPort::Get().CreateConversationWindow(static_cast<std::int32_t>(key.GroupStatus), session);
    // A null window is accepted here; the session then simply has none.
    AddWindow(session->window);
    ++*count;
    return session;
}

std::int32_t ChatSessionManager::Remove(const ChatSessionKey& key) {
    const ChatSessionKey* stored = sessions_.FindKey(key);
    if (stored == nullptr) return 0;
    std::int32_t* count = CountOf(stored->GroupStatus);
    if (count == nullptr) return 0;
    // Detaching has to come before Erase, which destroys the session the window points at.
    if (ChatSession* session = Find(key)) ForgetSession(*session);
    sessions_.Erase(key);
    --*count;
    return 1;
}

void ChatSessionManager::CloseAll() {
    sessions_.ForEach(
        [](const ChatSessionKey&, std::unique_ptr<ChatSession>& session) { ForgetSession(*session); });
    sessions_.Clear();
    groupCount_ = 0;
    partyCount_ = 0;
}

// The sessions' own window pointers are not cleared here, so the sessions should be closed first.
// Windows of other kinds are only unlisted, without being hidden or closed.
void ChatSessionManager::CloseAllWindows() {
    for (ConversationView* window : windows_) {
        window->SetOwner(nullptr);
        if (!IsConversationKind(static_cast<std::uint32_t>(window->ConversationKind()))) continue;
        window->HideWindow();
        window->CloseWindow();
    }
    windows_.clear();
}

void ChatSessionManager::HideAllWindows() {
    sessions_.ForEach([](const ChatSessionKey& key, const std::unique_ptr<ChatSession>& session) {
        if (IsConversationKind(key.GroupStatus) && session->window) session->window->HideWindow();
    });
}

// Existing contents of out are kept.
void ChatSessionManager::CollectKeys(std::vector<ChatSessionKey>& out) const {
    sessions_.ForEach(
        [&](const ChatSessionKey& key, const std::unique_ptr<ChatSession>&) { out.push_back(key); });
}

void ChatSessionManager::AddWindow(ConversationView* window) {
    // Listing a window twice would leave a stale entry after RemoveWindow, which erases just one.
    if (window == nullptr || std::find(windows_.begin(), windows_.end(), window) != windows_.end()) return;
    windows_.push_back(window);
    window->SetOwner(this);
}

void ChatSessionManager::RemoveWindow(ConversationView* window) {
    if (const auto it = std::find(windows_.begin(), windows_.end(), window); it != windows_.end()) {
        windows_.erase(it);
        window->SetOwner(nullptr);
    }
    // Runs even for an unlisted window, so that no session keeps a pointer to it.
    sessions_.ForEach([window](const ChatSessionKey&, std::unique_ptr<ChatSession>& session) {
        if (session->window == window) session->window = nullptr;
    });
}
