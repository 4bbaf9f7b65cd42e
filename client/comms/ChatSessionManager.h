#pragma once
// The open chat sessions by key, the counts of each kind, and the conversation windows made for them.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/comms/ChainedMap.h"
#include "client/comms/ChatSession.h"

class ConversationView;

class ChatSessionManager {
  public:
    ChatSessionManager() = default;
    // The sessions go and the listed windows forget them and their owner.
    ~ChatSessionManager();
    ChatSessionManager(const ChatSessionManager&) = delete;
    ChatSessionManager& operator=(const ChatSessionManager&) = delete;

    // The session the key matches; else, for kind 1 or 2, a new one with its conversation window; else
    // null.
    ChatSession* GetOrCreate(const ChatSessionKey& key);
    ChatSession* Find(const ChatSessionKey& key);
    // 1 when a session of kind 1 or 2 was removed. Its window is left alone: the caller closes or detaches
    // it first.
    std::int32_t Remove(const ChatSessionKey& key);
    // Every session goes; the windows stay listed.
    void CloseAll();
    // Hides and closes every listed window of kind 1 or 2; the list empties.
    void CloseAllWindows();
    void HideAllWindows();
    // Appends every stored key, in bucket order.
    void CollectKeys(std::vector<ChatSessionKey>& out) const;
    // The window is listed and told its owner.
    void AddWindow(ConversationView* window);
    // The window unlisted and no session's window any more.
    void RemoveWindow(ConversationView* window);

    std::int32_t GetGroupCount() const { return groupCount_; }
    std::int32_t GetPartyCount() const { return partyCount_; }
    const std::vector<ConversationView*>& Windows() const { return windows_; }

  private:
    struct KeyTraits {
        static std::uint32_t Hash(const ChatSessionKey& key) { return key.GroupTime; }
        static bool Matches(const ChatSessionKey& stored, const ChatSessionKey& probe) {
            return stored.Matches(probe);
        }
    };
    std::int32_t* CountOf(std::uint32_t kind);

    ChainedMap<ChatSessionKey, std::unique_ptr<ChatSession>, KeyTraits> sessions_;
    std::int32_t groupCount_ = 0;
    std::int32_t partyCount_ = 0;
    std::vector<ConversationView*> windows_;
};
