/*
 * Maps words to command objects and serves two uses of chat text. A command line is looked up by
 * its first token and run, while running text is scanned for bracketed words, each replaced by
 * what its object returns. Both go through Find, which compares keys exactly, so the case of the
 * word looked up matters. Init has to run before either finds anything.
 */
#include "client/hud/CommandRegistry.h"

#include "client/core/LongLived.h"
#include "client/hud/FpsCommand.h"
#include "client/hud/SlashCommands.h"

std::u16string LowerAscii(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& unit : lower)
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    return lower;
}

CommandRegistry& CommandRegistry::GetInstance() {
    static LongLivedSlot<CommandRegistry> registry;
    // Plain new, because make_unique cannot reach the private constructor.
    return registry.Get([] { return std::unique_ptr<CommandRegistry>(new CommandRegistry); });
}

void CommandRegistry::Init() {
    Clear();
    RegisterAll();
}

void CommandRegistry::RegisterAll() {
#define KQ_REGISTER_SLASH_COMMAND(name, word) Register(std::make_unique<name>());
    KQ_SLASH_COMMANDS(KQ_REGISTER_SLASH_COMMAND)
#undef KQ_REGISTER_SLASH_COMMAND
    Register(std::make_unique<FpsCommand>());
    Register(std::make_unique<CoordPlaceholder>());
}

void CommandRegistry::Register(std::unique_ptr<COMMAND_BASE> object) {
    std::u16string key = LowerAscii(std::u16string_view(object->Word()).substr(0, kKeyLength));
    // try_emplace leaves an existing entry alone, so a second object with the same key is not
    // stored.
    objects_.try_emplace(std::move(key), std::move(object));
}

COMMAND_BASE* CommandRegistry::Find(const std::u16string& key) const {
    const auto found = objects_.find(key);
    return found == objects_.end() ? nullptr : found->second.get();
}

std::int32_t CommandRegistry::Dispatch(CommandTokens& tokens) {
    if (tokens.empty()) return 0;
    // Registered keys are lower case, so "/HANGAR" is found as "/hangar". The command also
    // receives the lowered word, while the other tokens keep their case.
    tokens.front() = LowerAscii(tokens.front());
    COMMAND_BASE* command = Find(tokens.front());
    return command ? command->Execute(tokens) : 0;
}

std::int32_t CommandRegistry::SplitAndRun(std::u16string_view text, char16_t separator) {
    CommandTokens tokens;
    SplitWideText(text, tokens, separator);
    return Dispatch(tokens);
}

void CommandRegistry::ExpandPlaceholders(std::u16string& out, std::u16string_view text, char16_t opener,
                                         char16_t closer) const {
    out.clear();
    std::u16string token;
    bool inside = false;
    for (char16_t unit : text) {
        if (!inside) {
            if (unit == opener) {
                token.assign(1, unit);
                inside = true;
            } else {
                out += unit;
            }
        } else if (unit == opener) {
            // A second opener gives up the word begun before it: "<a<coord>" puts out "<a" as
            // typed and then expands "<coord>".
            out += token;
            token.assign(1, unit);
        } else if (unit == closer) {
            token += unit;
            // The token still has its opener and closer here, as the registered word "<coord>"
            // does.
            out += Translate(token);
            token.clear();
            inside = false;
        } else {
            token += unit;
        }
    }
    out += token;
}

std::u16string CommandRegistry::Translate(const std::u16string& word) const {
    const COMMAND_BASE* object = Find(word);
    return object ? object->TransformText(word) : word;
}
