#pragma once

#include <cstdint>
#include <string>

#include "client/core/WindowsPort.h"

// The only writers of message-log lines (the kinds are in client/core/WindowsPort.h). The journal kinds
// reach the log only while the journal window (247) exists, and the journal then shows its lines anew;
// talk and team lines always reach it.
void PostJournalMessage(const std::u16string& text, std::uint32_t kind);
void PostJournalInfo(const std::u16string& text);
void PostJournalNotice(const std::u16string& text);
// A warning line, and the refusal sound whether or not the journal exists.
void PostJournalWarning(const std::u16string& text);
void PostLogMessage(const std::u16string& text);
// A team line; the team member window (295), when it exists, appends it to its log as well.
void PostTeamLogMessage(const std::u16string& text);

// Sound 1/38, the refusal sound of the boxes and the warnings.
void PlayRefusalSound();
