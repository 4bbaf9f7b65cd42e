#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "client/core/TextSplit.h"
#include "client/hud/CommandBase.h"

struct KQ_ItemIDPack;

// The text with ASCII capitals made small; other characters stay (as in the word filter).
std::u16string LowerAscii(std::u16string_view text);

// The words of the chat commands and placeholders and their objects, filled once at start-up. Keys are
// the words lower-cased and cut to 259 characters; the first registration of a key wins.
class CommandRegistry {
  public:
    static constexpr std::size_t kKeyLength = 259;

    static CommandRegistry& GetInstance();

    // Clear, then RegisterAll; by the Main task at start-up.
    void Init();
    void Clear() { objects_.clear(); }
    // The 49 slash commands and "<coord>", in their table's order.
    void RegisterAll();
    void Register(std::unique_ptr<COMMAND_BASE> object);
    // The object under exactly that key, or null.
    COMMAND_BASE* Find(const std::u16string& key) const;

    // Runs the command of the first token (lower-cased in place); 0 for an unknown word or an empty list.
    std::int32_t Dispatch(CommandTokens& tokens);
    // Splits the text at the separator and dispatches it; the picking code's double clicks.
    std::int32_t SplitAndRun(std::u16string_view text, char16_t separator);
    // The chat text with every word between opener and closer translated; an unclosed opener and the text
    // after it stay as typed.
    void ExpandPlaceholders(std::u16string& out, std::u16string_view text, char16_t opener,
                            char16_t closer) const;
    // The transformation of the object registered under exactly the word (not lower-cased), or a copy.
    std::u16string Translate(const std::u16string& word) const;

    // A first-aid item of an item list used on the worn vehicle, through the first-aid window 284.
    void UseFirstAidItem(const KQ_ItemIDPack& item);
    // A new group chat with the own player and the friends checked in the community window.
    void OpenCheckedFriendsGroupChat();

  private:
    CommandRegistry() = default;

    std::map<std::u16string, std::unique_ptr<COMMAND_BASE>, std::less<>> objects_;
};
