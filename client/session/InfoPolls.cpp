/*
 * Asks the info server for its state, its notices and its announcements, each from a TCB of its
 * own that moves through a small state machine. The states are templates on the poll's index:
 * Connect sends the request, WaitAnswer takes the reply, WaitInterval pauses and leads back to
 * Connect, and WaitRetry does the same after a failure. A state changes by storing the next
 * function in the TCB's routine. All polls share one connection, so a poll must close it at the
 * end of its cycle before another can have its turn.
 */
#include "client/session/InfoPolls.h"

#include <ctime>
#include <string>

#include "chrComms/chrDNSResolver.h"
#include "client/core/SysErrMsgBoxRequest.h"
#include "client/core/WindowsPort.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kPollOrder = 16;
constexpr std::int32_t kInfoServerLostBox = 87;
constexpr std::int32_t kServerStopsBox = 86;

// One of the three polls: its request, its interval, whether losing the server is shown, the handle it
// is kept under, and what its answer leads to.
struct PollKind {
    void (InfoServerConnection::*request)();
    float interval;
    bool showsLoss;
    // A pointer to member, so that the shared code can set and clear the right handle in
    // ComTaskData for whichever poll it serves.
    tagQN_TCB* ComTaskData::*handle;
    // Acts on the answer; false when the routine has moved the TCB on itself.
    bool (*onAnswer)(const InfoAnswers& answers);
};

// The authorisation panel shows the login server's state from the session.
bool StoreServerState(const InfoAnswers& answers) {
    GetClientSession()->loginServerState = answers.replyValue;
    return true;
}
// A notice is shown as a server message; one with a stop time goes to the stop-time check.
bool CheckNoticeStop(const InfoAnswers& answers) {
    if (!answers.replyText1.empty()) WindowsPort::Get().ShowServerMessage(answers.replyText1);
    if (!answers.replyFlag2) return true;
    // The stop-time check runs as this TCB's next routine. Returning false keeps WaitAnswer from
    // overwriting it with WaitInterval.
    QnCurrentTcb()->routine = CheckServerStopTime;
    return false;
}

// An announcement is a notice line of the journal.
bool PostAnnouncement(const InfoAnswers& answers) {
    if (!answers.replyText2.empty())
        WindowsPort::Get().PostJournalMessage(answers.replyText2, journal_kind::kNotice);
    return true;
}

// These values index kPolls, so both must keep the same order.
enum PollIndex { kServerStatePoll, kServerNoticePoll, kAnnouncementPoll };

constexpr PollKind kPolls[] = {
    {&InfoServerConnection::RequestServerState, kServerStateInterval, false, &ComTaskData::serverStatePollTcb,
     StoreServerState},
    {&InfoServerConnection::RequestServerNotice, kServerNoticeInterval, true, &ComTaskData::noticePollTcb,
     CheckNoticeStop},
    {&InfoServerConnection::RequestAnnouncement, kAnnouncementInterval, true,
     &ComTaskData::announcementPollTcb, PostAnnouncement},
};

InfoServerConnection& Connection() { return GetClientSession()->InfoServer(); }
InfoPollState& State() { return CurrentWork<InfoPollState>(); }

// kRun is needed after kRestart because CreateInfoReceiverTcb leaves the timer stopped.
void Restart(tagQN_CONTROLTIMER& timer) {
    timer.Control(tagQN_CONTROLTIMER::kRestart);
    timer.Control(tagQN_CONTROLTIMER::kRun);
}

// The poll's handle goes and the running TCB ends.
void EndPoll(int poll) {
    if (ComTaskData* data = GetComTaskData()) data->*kPolls[poll].handle = nullptr;
    QnDeleteCurrentTcb();
}

// Declared ahead because the states refer to each other in a circle: Connect may fail into
// WaitRetry, which leads back to Connect.
template <int Poll>
void Connect();
template <int Poll>
void WaitRetry();
template <int Poll>
void WaitAnswer();
template <int Poll>
void WaitInterval();

// A cycle that got no answer: try again after the retry wait, or give up at the last attempt.
template <int Poll>
void Failed() {
    InfoPollState& state = State();
    // The count goes up before the comparison: with a limit of 3, for example, the first and
    // second failures wait and retry, and the third ends the poll. Connect sets it back to 0 when
    // a connection opens, so it covers the failures since the last successful connect.
    if (++state.retries < kInfoAttempts) {
        Restart(state.timer);
        QnCurrentTcb()->routine = WaitRetry<Poll>;
        return;
    }
    if (kPolls[Poll].showsLoss) ShowSysErrMsgBox(kInfoServerLostBox);
    EndPoll(Poll);
}

// While the connection is busy the routine stays as it is, so the poll simply tries again in its
// next run, and this waiting does not count as a failed attempt.
template <int Poll>
void Connect() {
    InfoServerConnection& connection = Connection();
    // Another poll's cycle holds the connection.
    if (connection.IsConnected()) return;
    if (!ConnectInfoServer()) {
        Failed<Poll>();
        return;
    }
    InfoPollState& state = State();
    state.retries = 0;
    (connection.*kPolls[Poll].request)();
    Restart(state.timer);
    QnCurrentTcb()->routine = WaitAnswer<Poll>;
}

template <int Poll>
void WaitRetry() {
    if (State().timer.Control(tagQN_CONTROLTIMER::kRead) >= kInfoRetryWait)
        QnCurrentTcb()->routine = Connect<Poll>;
}

template <int Poll>
void WaitAnswer() {
    InfoServerConnection& connection = Connection();
    InfoPollState& state = State();
    // The flag tells that the answer is there; the acquire load keeps the reads of the answer from
    // moving ahead of it.
    if (connection.messageFlag.load(std::memory_order_acquire) == 0) {
        // An answer that never comes must not keep the connection from the other polls for good.
        if (state.timer.Control(tagQN_CONTROLTIMER::kRead) >= kInfoAnswerWait) {
            // Closed before the retry wait begins, so that the other polls can use the connection
            // in the meantime.
            connection.Close();
            Failed<Poll>();
        }
        return;
    }
    connection.Close();
    // The flag belongs to the shared connection. If it stayed set, the next poll to connect would
    // take this old answer for its own.
    connection.messageFlag.store(0);
    // A stopped poll ends here, and its last answer is dropped without being shown or stored.
    if (state.stopFlag) {
        EndPoll(Poll);
        return;
    }
    if (!kPolls[Poll].onAnswer(connection.Answers())) return;
    Restart(state.timer);
    QnCurrentTcb()->routine = WaitInterval<Poll>;
}

// The interval counts from the end of the last answer's handling, where the timer was restarted,
// and not from the moment the request was sent.
template <int Poll>
void WaitInterval() {
    if (State().timer.Control(tagQN_CONTROLTIMER::kRead) >= kPolls[Poll].interval)
        QnCurrentTcb()->routine = Connect<Poll>;
}

tagQN_TCB* StartPoll(void (*routine)(), int poll) {
    tagQN_TCB* tcb = CreateInfoReceiverTcb(routine);
    if (ComTaskData* data = GetComTaskData()) data->*kPolls[poll].handle = tcb;
    return tcb;
}

// Only asks the poll to stop: the flag goes into the TCB's work area and the handle is forgotten
// at once, while the TCB ends itself later in WaitAnswer. Deleting it here in the middle of a
// cycle could leave the shared connection open, and the other polls would then wait in Connect. A
// poll without a handle is left alone, so stopping twice does no harm.
void StopPoll(int poll) {
    ComTaskData* data = GetComTaskData();
    if (!data || !(data->*kPolls[poll].handle)) return;
    static_cast<InfoPollState*>((data->*kPolls[poll].handle)->pWork)->stopFlag = 1;
    data->*kPolls[poll].handle = nullptr;
}

}  // namespace

// Answers 1 only for a connection opened by this call; an existing connection gives 0, just as a
// failed open does.
std::int32_t ConnectInfoServer() {
    ClientSession& session = *GetClientSession();
    InfoServerConnection& connection = session.InfoServer();
    if (connection.IsConnected()) return 0;
    const ConnectionSettings& settings = session.settings;
    std::string address;
    std::uint16_t port = 0;
    // The lookup needs both a service name and a DNS server; with either one empty, the configured
    // address and port are used. The service record gives the port and a host name, which a second
    // query turns into an address. A failed lookup does not fall back on the configured address.
    if (!settings.infoServer.IsEmpty() && !settings.dnsServerIP.IsEmpty()) {
        devUZI::chrDNSResolver resolver;
        devUZI::DnsServiceRecord service;
        if (resolver.QueryService(settings.dnsServerIP.GetText(), settings.infoServer.GetText(), service)) {
            port = service.port;
            devUZI::chrMString dotted;
            if (resolver.QueryHostAddress(settings.dnsServerIP.GetText(), service.target.GetText(), dotted))
                address = dotted.GetText();
        }
    } else {
        address = settings.infoServerIP.GetText();
        port = static_cast<std::uint16_t>(settings.infoServerPort);
    }
    return connection.Open(address.c_str(), port, 0, 1) ? 1 : 0;
}

tagQN_TCB* CreateInfoReceiverTcb(void (*routine)()) {
    tagQN_TASK* com = GetComTask();
    if (!com) return nullptr;
    tagQN_TCB* tcb = com->CreateTcbWith<InfoPollState>(u"InfoReceiverTcb", kPollOrder, routine);
    if (tcb) {
        auto& timer = static_cast<InfoPollState*>(tcb->pWork)->timer;
        // Restarted and then stopped, so that the timer stands still until a state needs it and
        // calls Restart.
        timer.Control(tagQN_CONTROLTIMER::kRestart);
        timer.Control(tagQN_CONTROLTIMER::kStop);
    }
    return tcb;
}

// Before the game only the server-state poll is wanted, so the two in-game polls are stopped
// first. StartGameInfoPolling makes the opposite change.
std::int32_t StartLogonInfoPolling() {
    StopNoticePoll();
    StopAnnouncementPoll();
    return StartPoll(PollServerState, kServerStatePoll) ? 1 : 0;
}

std::int32_t StartGameInfoPolling() {
    StopServerStatePoll();
    StartPoll(PollServerNotice, kServerNoticePoll);
    // The result tells only whether the announcement poll was created.
    return StartPoll(PollAnnouncement, kAnnouncementPoll) ? 1 : 0;
}

void StopServerStatePoll() { StopPoll(kServerStatePoll); }
void StopNoticePoll() { StopPoll(kServerNoticePoll); }
void StopAnnouncementPoll() { StopPoll(kAnnouncementPoll); }

// Plain functions under which the templates can be handed out as TCB routines. Starting in Connect
// means that the first request goes out without waiting for an interval.
void PollServerState() { Connect<kServerStatePoll>(); }
void PollServerNotice() { Connect<kServerNoticePoll>(); }
void PollAnnouncement() { Connect<kAnnouncementPoll>(); }

void CheckServerStopTime() {
    const InfoAnswers answers = Connection().Answers();
    const auto now = static_cast<std::time_t>(GetClientSession()->Clock().currentTime);
    std::tm local{};
    localtime_r(&now, &local);
    // The stop time is packed as hour * 256 + minute: 0x161E gives hour 22 and minute 30. The
    // check below is then false at 22:29 local time and true from 22:30 on, including 23:05, where
    // the hour alone decides.
    const int stopHour = answers.replyNumber >> 8;
    const int stopMinute = answers.replyNumber & 0xFF;
    if (local.tm_hour > stopHour || (local.tm_hour == stopHour && local.tm_min >= stopMinute)) {
        ShowSysErrMsgBox(kServerStopsBox);
        // Ending the notice poll here keeps the box from being shown again with every later
        // notice.
        EndPoll(kServerNoticePoll);
        return;
    }
    // The stop time has not come yet, so this takes the step that WaitAnswer left out and the
    // normal pause begins.
    Restart(State().timer);
    QnCurrentTcb()->routine = WaitInterval<kServerNoticePoll>;
}
