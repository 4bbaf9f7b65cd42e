/*
 * Lets a worker show a box through the dialog's thread and wait for its answer. The request lives
 * on the waiting worker's stack, and its address travels in the posted message. One mutex guards
 * all shared state; being in `pending` is what proves that an address may still be read.
 */
#include "updater_dll/worker_box.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include "updater_dll/EditionTable.h"

namespace updater {

namespace {

struct BoxRequest {
    std::u16string text;
    std::uint32_t type = 0;
    bool answered = false;
    std::int32_t answer = platform::IDCANCEL;
};

std::mutex lock;
std::condition_variable answered;
// The requests posted and not yet answered.
std::list<BoxRequest*> pending;
bool accepting = false;
std::thread::id boxThread;

// The caller must hold `lock`. All waiters are woken because they share one condition variable,
// each testing its own flag.
void Answer(BoxRequest& request, std::int32_t answer) {
    request.answer = answer;
    request.answered = true;
    pending.remove(&request);
    answered.notify_all();
}

}  // namespace

std::int32_t ShowWorkerBox(platform::dialog::Dialog& dialog, std::u16string_view text, std::uint32_t type) {
    BoxRequest request{std::u16string(text), type};
    std::unique_lock guard(lock);
    if (!accepting) return platform::IDCANCEL;
    // Waiting here would deadlock, as this thread is the one that handles the posted message.
    if (std::this_thread::get_id() == boxThread) {
        guard.unlock();
        return dialog.MessageBox(text, kMessageCaption, type);
    }
    pending.push_back(&request);
    guard.unlock();
    dialog.Post(UM_SHOW_WORKER_BOX, 0, reinterpret_cast<std::intptr_t>(&request));
    guard.lock();
    // An answer given before this wait is not lost: the flag is tested first.
    answered.wait(guard, [&] { return request.answered; });
    return request.answer;
}

void HandleWorkerBox(platform::dialog::Dialog& dialog, std::intptr_t posted) {
    auto* request = reinterpret_cast<BoxRequest*>(posted);
    std::u16string text;
    std::uint32_t type = 0;
    {
        // A request that was abandoned is no longer there to be read.
        std::lock_guard guard(lock);
        if (std::find(pending.begin(), pending.end(), request) == pending.end()) return;
        text = request->text;
        type = request->type;
    }
    // Shown without the lock, so the request may be abandoned meanwhile; hence the second search
    // before answering.
    const std::int32_t answer = dialog.MessageBox(text, kMessageCaption, type);
    std::lock_guard guard(lock);
    if (std::find(pending.begin(), pending.end(), request) != pending.end()) Answer(*request, answer);
}

void AbandonWorkerBoxes() {
    std::lock_guard guard(lock);
    // Refusing and emptying under one lock lets no new request slip in between.
    accepting = false;
    while (!pending.empty()) Answer(*pending.front(), platform::IDCANCEL);
}

void AcceptWorkerBoxes(std::thread::id dialogThread) {
    std::lock_guard guard(lock);
    accepting = true;
    boxThread = dialogThread;
}

}  // namespace updater
