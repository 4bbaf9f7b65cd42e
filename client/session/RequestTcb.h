#pragma once
// The one mechanism behind every request TCB. A request is a row: a struct with
//   kName         the TCB's name,
//   kRule         its gate, its reply counting and the error code of a refused send,
//   Work          the creator's arguments, in order (an aggregate, or empty),
//   Send          (ClientSession&, Work&) -> SendOutcome: the session operation it calls,
//   Refused       optionally, (ClientSession&, Work&): what a refused send undoes.
// CreateRequest<Row>(args...) creates the TCB on the request task with the arguments as its work; the
// routine RunRequest<Row> sends it in the frame the gate opens and deletes its TCB.
#include <cstdint>
#include <functional>
#include <utility>

#include "client/core/SysErrMsgBoxRequest.h"
#include "client/protocol/VectorRecords.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "qn/QnGlobal.h"
#include "qn/math/QnMath.h"
#include "qn/task/QnTask.h"

namespace request {

// Every request TCB runs at this order.
inline constexpr std::uint32_t kOrder = 32;

enum class Count {
    kNone,
    // A reply is counted after a successful send.
    kOnSend,
    // A reply is counted when the TCB is created; such a routine does not wait at the gate.
    kAtCreation,
};

struct Rule {
    // The routine waits while item replies are outstanding.
    bool gated = false;
    Count count = Count::kNone;
    // The system error box shown for a refused send; 0 shows none.
    std::int32_t errorCode = 0;
};

enum class SendOutcome {
    kSent,
    kRefused,
    // Nothing sent; the TCB stays and tries again next frame.
    kRetry,
    // Nothing sent and nothing to report: a precondition of the routine failed.
    kDropped,
};

inline SendOutcome Sent(bool sent) { return sent ? SendOutcome::kSent : SendOutcome::kRefused; }

struct NoWork {};

// A request without arguments whose operation answers whether it was sent.
template <const char16_t* Name, Rule R, auto Operation>
struct PlainRow {
    static constexpr const char16_t* kName = Name;
    static constexpr Rule kRule = R;
    using Work = NoWork;
    static SendOutcome Send(ClientSession& session, Work&) { return Sent(std::invoke(Operation, session)); }
};

// A request with one argument (a player id, an item id ...), handed to its operation.
template <const char16_t* Name, Rule R, auto Operation, class Argument>
struct OneArgumentRow {
    static constexpr const char16_t* kName = Name;
    static constexpr Rule kRule = R;
    struct Work {
        Argument value;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(std::invoke(Operation, session, work.value));
    }
};

// A local position as the protocol carries it.
Vect3DB ServerCoordOf(const tagQN_3DVECTOR& local);
// The own player's facing as the put-down requests send it: in a ground area only its turn about the
// vertical axis; (0, 0, 0) without an own player.
Vect3D OwnServerRotation();

template <class Row>
void RunRequest() {
    ClientSession& session = *GetClientSession();
    if (Row::kRule.gated && session.RepliesPending()) return;
    auto& work = CurrentWork<typename Row::Work>();
    switch (Row::Send(session, work)) {
        case SendOutcome::kRetry:
            return;
        case SendOutcome::kSent:
            if (Row::kRule.count == Count::kOnSend) session.AddPendingReply();
            break;
        case SendOutcome::kRefused:
            // No reply will come for a count taken at creation.
            if (Row::kRule.count == Count::kAtCreation) session.ReleasePendingReply();
            if constexpr (requires { Row::Refused(session, work); }) Row::Refused(session, work);
            if (Row::kRule.errorCode != 0) ShowSysErrMsgBox(Row::kRule.errorCode);
            break;
        case SendOutcome::kDropped:
            break;
    }
    QN::g_pGlobal->pCurrentTask->DeleteTcb(QnCurrentTcb());
}

template <class Row, class... Args>
tagQN_TCB* CreateRequest(Args&&... args) {
    tagQN_TASK* task = GetRequestTask();
    if (!task) return nullptr;
    tagQN_TCB* tcb = task->CreateTcbWith<typename Row::Work>(Row::kName, kOrder, RunRequest<Row>,
                                                             typename Row::Work{std::forward<Args>(args)...});
    if (tcb && Row::kRule.count == Count::kAtCreation) GetClientSession()->AddPendingReply();
    return tcb;
}

}  // namespace request
