#pragma once
// The info-server polls: "InfoReceiverTcb"s on the "Com" task that each connect, send one request, wait
// for its answer, close and sleep until the next cycle. Main thread only.
#include <cstdint>

#include "qn/time/QnControlTimer.h"

struct tagQN_TCB;

// The work object of an "InfoReceiverTcb".
struct InfoPollState {
    tagQN_CONTROLTIMER timer;
    // 1 asks the poll to end after its next answer.
    std::int32_t stopFlag = 0;
    // Failed cycles in a row.
    std::uint32_t retries = 0;
};

// Seconds between two cycles of each poll, the wait before a retry, and how long an answer may take.
inline constexpr float kServerStateInterval = 300.0f;
inline constexpr float kServerNoticeInterval = 600.0f;
inline constexpr float kAnnouncementInterval = 900.0f;
inline constexpr float kInfoRetryWait = 10.0f;
inline constexpr float kInfoAnswerWait = 90.0f;
inline constexpr std::uint32_t kInfoAttempts = 3;

// 1 when the connection was opened: by the service record of "InfoServer" on the "DNSServer_IP" server
// when both are set, else at "InfoServer_IP" and "InfoServer_Port"; 0 when it is open already or fails.
std::int32_t ConnectInfoServer();
// An "InfoReceiverTcb" on the "Com" task with the routine; null without the task.
tagQN_TCB* CreateInfoReceiverTcb(void (*routine)());
// The logon scene's server-state poll (stopping the game polls), and the game scene's notice and
// announcement polls (stopping the logon poll): 1 when the last poll was created.
std::int32_t StartLogonInfoPolling();
std::int32_t StartGameInfoPolling();
// The poll ends after its next answer; its handle is cleared now.
void StopServerStatePoll();
void StopNoticePoll();
void StopAnnouncementPoll();

// The routines of the three polls.
void PollServerState();
void PollServerNotice();
void PollAnnouncement();
// The notice's stop time against the server clock's local time: box 86 and the poll ends once it is reached.
void CheckServerStopTime();
