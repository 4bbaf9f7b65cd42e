#pragma once

#include <cstdint>
#include <string>

#include "client/core/WindowsPort.h"

// The only writers of message-log lines. The journal kinds reach the log only while the journal window
// exists (it exists for the whole game scene); the talk lines always do.
// The journal kinds are in client/core/WindowsPort.h.

void PostJournalMessage(const std::u16string& text, std::uint32_t kind);
void PostJournalInfo(const std::u16string& text);
void PostJournalNotice(const std::u16string& text);
void PostLogMessage(const std::u16string& text);
