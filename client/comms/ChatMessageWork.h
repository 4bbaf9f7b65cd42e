#pragma once
// The work of a chat text drawn on screen: a balloon over a speaker, or the server message.
#include <cstdint>
#include <string>

struct ChatMessageWork {
    // The speaker's player id; -1 for a server message.
    std::uint32_t speaker = 0;
    // Seconds of the game state's control timer when the text was set, and how long it stays.
    float startTime = 0.0f;
    float displayTime = 0.0f;
    // Pixels risen so far, and the opacity from 255 down.
    float rise = 0.0f;
    float alpha = 255.0f;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::u16string text;
};
