#include "client/comms/ChatSend.h"

namespace {
ChatLineSink& Sink() {
    static ChatLineSink sink;
    return sink;
}

void Send(const std::u16string& text, std::int32_t kind, bool commands, bool expand, std::int32_t source) {
    if (Sink()) Sink()({text, kind, commands, expand, source});
}
}  // namespace

void SetChatLineSink(ChatLineSink sink) { Sink() = std::move(sink); }

void SendChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source) {
    Send(text, 0, commands, expand, source);
}

void SendAllianceChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source) {
    Send(text, 3, commands, expand, source);
}

void SendTeamChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source) {
    Send(text, 4, commands, expand, source);
}
