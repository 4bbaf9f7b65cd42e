#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The tokens of a command line, the command word first.
using CommandTokens = std::vector<std::u16string>;

// Every object of the command registry: a word, a text transformation and a run of the command.
class COMMAND_BASE {
  public:
    explicit COMMAND_BASE(std::u16string word) : word_(std::move(word)) {}
    virtual ~COMMAND_BASE() = default;
    COMMAND_BASE(const COMMAND_BASE&) = delete;
    COMMAND_BASE& operator=(const COMMAND_BASE&) = delete;

    // An unchanged copy; placeholders expand themselves.
    virtual std::u16string TransformText(const std::u16string& text) const { return text; }
    // Writes a debugger line and answers 1; commands run themselves.
    virtual std::int32_t Execute(const CommandTokens& tokens);

    const std::u16string& Word() const { return word_; }

  private:
    std::u16string word_;
};

// A command typed after a slash or issued by a double click in the world.
class SlashCommand : public COMMAND_BASE {
  public:
    using COMMAND_BASE::COMMAND_BASE;
    std::int32_t Execute(const CommandTokens& tokens) override = 0;
};

// A word in angle brackets that chat text replaces before it is sent.
class TextPlaceholder : public COMMAND_BASE {
  public:
    using COMMAND_BASE::COMMAND_BASE;
    std::u16string TransformText(const std::u16string& text) const override = 0;
};

// "<coord>": the own player's place, as latitude and longitude on the ground or as kilometres in space.
class CoordPlaceholder : public TextPlaceholder {
  public:
    CoordPlaceholder();
    std::u16string TransformText(const std::u16string& text) const override;
};
