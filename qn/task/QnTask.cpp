#include "qn/task/QnTask.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "qn/QnGlobal.h"

// The area is max_align_t units: with a type, one unit before the object holds the type's address (null
// until the object is made).
QnWorkArea::QnWorkArea(std::size_t bytes, bool withType, void* room) {
    if (bytes == 0 && !withType) return;
    const std::size_t header = withType ? 1 : 0;
    const std::size_t count = header + (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    const bool inRoom = room && count * sizeof(std::max_align_t) <= kRoomBytes;
    auto* units = inRoom ? static_cast<std::max_align_t*>(room) : new std::max_align_t[count];
    // Value-initialising max_align_t need not clear its padding, so the bytes are cleared by hand; the room
    // is cleared whole, which takes a few fixed stores instead of a call.
    if (inRoom)
        std::memset(room, 0, kRoomBytes);
    else
        std::memset(units, 0, count * sizeof(std::max_align_t));
    bits_ =
        reinterpret_cast<std::uintptr_t>(units + header) | (withType ? kHasType : 0) | (inRoom ? kInRoom : 0);
}

void QnWorkArea::SetType(const WorkType* type) {
    std::memcpy(static_cast<std::max_align_t*>(Get()) - 1, &type, sizeof type);
}

const QnWorkArea::WorkType* QnWorkArea::HeldType() const {
    if (!(bits_ & kHasType)) return nullptr;
    const WorkType* type = nullptr;
    std::memcpy(&type, static_cast<std::max_align_t*>(Get()) - 1, sizeof type);
    return type;
}

void QnWorkArea::Reset() {
    if (bits_ == 0) return;
    auto* work = static_cast<std::max_align_t*>(Get());
    if (const WorkType* type = HeldType()) type->destroy(work);
    if (bits_ & kHasType) --work;
    const bool inRoom = bits_ & kInRoom;
    bits_ = 0;
    if (!inRoom) delete[] work;
}

tagQN_TCB* QnCurrentTcb() { return QN::g_pGlobal ? QN::g_pGlobal->pCurrentTcb : nullptr; }

void QnDeleteCurrentTcb() {
    if (tagQN_TCB* tcb = QnCurrentTcb()) tcb->pTask->DeleteTcb(tcb);
}

void QnSuspendCurrentTcb() {
    if (tagQN_TCB* tcb = QnCurrentTcb()) tcb->pTask->SuspendTcb(tcb);
}

void CQnTask::Unlink(tagQN_TASK* task, tagQN_TASK*& first, tagQN_TASK*& last) {
    (task->prev_ ? task->prev_->next_ : first) = task->next_;
    (task->next_ ? task->next_->prev_ : last) = task->prev_;
}

// Places the task after the last one whose order is not greater, so equal orders keep creation order.
void CQnTask::InsertByOrder(tagQN_TASK* task, tagQN_TASK*& first, tagQN_TASK*& last) {
    tagQN_TASK* after = last;
    while (after && after->order > task->order) after = after->prev_;
    task->prev_ = after;
    task->next_ = after ? after->next_ : first;
    (task->next_ ? task->next_->prev_ : last) = task;
    (after ? after->next_ : first) = task;
}

// A walk over a task's entries in progress (deleting all its TCBs): the index of the next entry it visits,
// moved on when an entry is listed before it, so a walk sees what is listed after the entry it visits and
// nothing twice.
struct QnTcbWalk {
    explicit QnTcbWalk(tagQN_TASK& walked) : task(walked), outer(walked.walks_) { task.walks_ = this; }
    ~QnTcbWalk() { task.walks_ = outer; }
    QnTcbWalk(const QnTcbWalk&) = delete;
    QnTcbWalk& operator=(const QnTcbWalk&) = delete;

    // The next entry's TCB that is not deleted, null at the end.
    tagQN_TCB* NextLive() {
        while (next < task.used_) {
            tagQN_TCB* tcb = task.manager_->EntriesOf(&task)[next++].tcb;
            if (tcb && !tcb->IsDeleted()) return tcb;
        }
        return nullptr;
    }

    tagQN_TASK& task;
    QnTcbWalk* outer;
    std::size_t next = 0;
};

QnTcbEntry tagQN_TCB::MakeEntry() {
    const bool runs = !suspended && !deleted_ && !pTask->suspended && !pTask->deleted_;
    return {runs ? QnTcbRoutine(routine) : nullptr, pTask, this, pWork};
}

void tagQN_TCB::UpdateEntry() {
    if (index_ != kNotListed) pTask->manager_->EntriesOf(pTask)[index_] = MakeEntry();
}

// The search runs from the back, where one-shot TCBs of a frame usually land.
void CQnTask::ListTcb(tagQN_TCB* tcb) {
    tagQN_TASK* task = tcb->pTask;
    std::size_t at = task->used_;
    {
        const QnTcbEntry* entries = EntriesOf(task);
        // Freed TCBs' entries are passed over: the live ones keep their order whichever side of them it goes.
        while (at > 0 && (!entries[at - 1].tcb || entries[at - 1].tcb->order > tcb->order)) --at;
    }
    // A freed TCB's place just there takes the new entry: nothing moves (a one-shot made in every frame
    // takes the last one's place).
    if (at < task->used_ && !EntriesOf(task)[at].tcb) {
        EntriesOf(task)[at] = tcb->MakeEntry();
        tcb->index_ = at;
        --task->freedEntries_;
        return;
    }
    if (task->used_ == task->capacity_) MakeRoom(task);
    QnTcbEntry* entries = EntriesOf(task);
    // The entries after it move up by one, each telling its TCB where it lies now: usually only the task's
    // last entry, passed over by the search.
    for (std::size_t i = task->used_; i > at; --i) {
        entries[i] = entries[i - 1];
        if (entries[i].tcb) entries[i].tcb->index_ = i;
    }
    entries[at] = tcb->MakeEntry();
    tcb->index_ = at;
    task->peak_ = std::max(task->peak_, ++task->used_);
    ++moves_;
    for (QnTcbWalk* walk = task->walks_; walk; walk = walk->outer) {
        if (at < walk->next) ++walk->next;
    }
}

// A task followed by others gets half as much room again (at least four), so that TCBs made one by one
// move the later tasks' entries only now and then.
void CQnTask::MakeRoom(tagQN_TASK* task) {
    const std::size_t end = task->first_ + task->capacity_;
    const bool last = end == entries_.size();
    const std::size_t more = last ? 1 : std::max<std::size_t>(4, task->capacity_ / 2);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(end), more, QnTcbEntry{});
    task->capacity_ += more;
    sparesMade_ = sparesMade_ || !last;
    for (tagQN_TASK* later = task->next_; later; later = later->next_) later->first_ += more;
    ++moves_;
}

void CQnTask::Renumber(tagQN_TASK* task, std::size_t from) {
    QnTcbEntry* entries = EntriesOf(task);
    for (std::size_t i = from; i < task->used_; ++i) {
        if (entries[i].tcb) entries[i].tcb->index_ = i;
    }
}

void CQnTask::UpdateEntries(tagQN_TASK* task) {
    QnTcbEntry* entries = EntriesOf(task);
    for (std::size_t i = 0; i < task->used_; ++i) {
        if (entries[i].tcb) entries[i] = entries[i].tcb->MakeEntry();
    }
}

void CQnTask::ForgetTcb(tagQN_TCB* tcb) {
    tagQN_TASK* task = tcb->pTask;
    EntriesOf(task)[tcb->index_] = QnTcbEntry{};
    // The task's last entry becomes spare at once: nothing is left to pack behind it.
    const bool last = tcb->index_ + 1 == task->used_;
    tcb->index_ = tagQN_TCB::kNotListed;
    if (last) {
        --task->used_;
        sparesMade_ = true;
        return;
    }
    ++task->freedEntries_;
    if (!task->packPending_) {
        task->packPending_ = true;
        tasksToPack_.push_back(task);
    }
}

void CQnTask::PackEntries() {
    for (tagQN_TASK* task : tasksToPack_) {
        task->packPending_ = false;
        if (task->freedEntries_ * 2 < task->used_) continue;
        QnTcbEntry* entries = EntriesOf(task);
        QnTcbEntry* const used = entries + task->used_;
        const auto isFreed = [](const QnTcbEntry& entry) { return entry.tcb == nullptr; };
        QnTcbEntry* const firstFreed = std::find_if(entries, used, isFreed);
        QnTcbEntry* const kept = std::remove_if(firstFreed, used, isFreed);
        std::fill(kept, used, QnTcbEntry{});
        task->used_ = static_cast<std::size_t>(kept - entries);
        task->freedEntries_ = 0;
        sparesMade_ = true;
        Renumber(task, static_cast<std::size_t>(firstFreed - entries));
    }
    tasksToPack_.clear();
}

void CQnTask::TrimSpares() {
    if (!sparesMade_) return;
    sparesMade_ = false;
    std::size_t unneeded = 0;
    for (tagQN_TASK* task = first_; task; task = task->next_)
        unneeded += task->capacity_ - std::max(task->used_, task->peak_);
    if (unneeded * 8 > entries_.size()) {
        for (tagQN_TASK* task = first_; task; task = task->next_)
            task->capacity_ = std::max(task->used_, task->peak_);
        Relayout();
    }
    for (tagQN_TASK* task = first_; task; task = task->next_) task->peak_ = task->used_;
}

void CQnTask::DropEntries(const std::vector<tagQN_TASK*>& tasks) {
    for (tagQN_TASK* task : tasks) task->used_ = task->capacity_ = task->peak_ = 0;
    Relayout();
}

// A capacity is never more than it was, so each task's entries and spares land at or before where they
// were, inside what the task and those before it held.
void CQnTask::Relayout() {
    std::size_t to = 0;
    for (tagQN_TASK* task = first_; task; task = task->next_) {
        const auto place = entries_.begin() + static_cast<std::ptrdiff_t>(to);
        if (to != task->first_) {
            const auto from = entries_.begin() + static_cast<std::ptrdiff_t>(task->first_);
            std::move(from, from + static_cast<std::ptrdiff_t>(task->used_), place);
        }
        std::fill(place + static_cast<std::ptrdiff_t>(task->used_),
                  place + static_cast<std::ptrdiff_t>(task->capacity_), QnTcbEntry{});
        task->first_ = to;
        to += task->capacity_;
    }
    entries_.resize(to);
    ++moves_;
}

// Counts scheduler calls in progress; leaving the outermost one frees what was deleted meanwhile.
class CQnTask::Busy {
  public:
    explicit Busy(CQnTask& manager) : manager_(manager) { ++manager_.depth_; }
    ~Busy() {
        if (--manager_.depth_ == 0) manager_.FreePending();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    CQnTask& manager_;
};

// Publishes the task and TCB whose routine runs, and puts back what was there before.
class CQnTask::Current {
  public:
    Current(tagQN_GLOBAL* block, tagQN_TASK* task, tagQN_TCB* tcb)
        : block_(block), task_(block->pCurrentTask), tcb_(block->pCurrentTcb), work_(block->pCurrentWork) {
        Set(task, tcb);
    }
    ~Current() {
        block_->pCurrentTask = task_;
        block_->pCurrentTcb = tcb_;
        block_->pCurrentWork = work_;
    }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

    void Set(tagQN_TASK* task, tagQN_TCB* tcb) {
        Set(task, tcb, tcb ? static_cast<void*>(tcb->pWork) : nullptr);
    }
    void Set(tagQN_TASK* task, tagQN_TCB* tcb, void* work) {
        block_->pCurrentTask = task;
        block_->pCurrentTcb = tcb;
        block_->pCurrentWork = work;
    }

  private:
    tagQN_GLOBAL* block_;
    tagQN_TASK* task_;
    tagQN_TCB* tcb_;
    void* work_;
};

tagQN_TCB* tagQN_TASK::CreateTcb(const char16_t* name, QnTcbRoutine routine, std::size_t workBytes,
                                 uint32_t order, std::uintptr_t flag, QnTcbInitRoutine init,
                                 QnTcbInitRoutine end) {
    return CreateTcbIn(
        name, routine, [workBytes](void* room) { return QnWorkArea::Zeroed(workBytes, room); }, nullptr,
        order, flag, init, end);
}

tagQN_TCB* tagQN_TASK::CreateTcbEx(const char16_t* name, QnTcbRoutine routine, void* work, uint32_t order,
                                   std::uintptr_t flag, QnTcbInitRoutine init, QnTcbInitRoutine end) {
    return CreateTcbIn(
        name, routine, [](void*) { return QnWorkArea(); }, work, order, flag, init, end);
}

tagQN_TCB* tagQN_TASK::NewTcb() { return deleted_ ? nullptr : manager_->tcbPool_.Make(); }

void tagQN_TASK::DropNewTcb(tagQN_TCB* tcb) { manager_->tcbPool_.Free(tcb); }

tagQN_TCB* tagQN_TASK::ListNewTcb(tagQN_TCB* tcb, const char16_t* name, QnTcbRoutine routine, void* work,
                                  uint32_t order, std::uintptr_t flag, QnTcbInitRoutine init,
                                  QnTcbInitRoutine end) {
    // Making the work object may have deleted the task.
    if (deleted_) {
        DropNewTcb(tcb);
        return nullptr;
    }
    CQnTask::Busy busy(*manager_);
    tcb->pWork = tcb->ownedWork_.Get() ? tcb->ownedWork_.Get() : work;
    tcb->name.Assign(name);
    tcb->routine = routine;
    tcb->order = order;
    tcb->flag = flag;
    tcb->end_ = end;
    tcb->pTask = this;
    manager_->ListTcb(tcb);
    if (init) {
        CQnTask::Current current(manager_->Block(), this, tcb);
        init(this, tcb);
    }
    return tcb->deleted_ ? nullptr : tcb;
}

void tagQN_TASK::DeleteTcb(tagQN_TCB* tcb, int) {
    if (tcb) tcb->pTask->manager_->DeleteTcb(tcb);
}

void tagQN_TASK::DeleteAllTcb(int) {
    CQnTask::Busy busy(*manager_);
    QnTcbWalk walk(*this);
    while (tagQN_TCB* tcb = walk.NextLive()) manager_->DeleteTcb(tcb);
}

void tagQN_TASK::SuspendTcb(tagQN_TCB* tcb, int) {
    if (tcb) tcb->suspended = true;
}

void tagQN_TASK::ResumeTcb(tagQN_TCB* tcb, int) {
    if (tcb) tcb->suspended = false;
}

std::vector<tagQN_TCB*> tagQN_TASK::Tcbs() const {
    std::vector<tagQN_TCB*> live;
    const QnTcbEntry* entries = manager_->EntriesOf(this);
    for (std::size_t i = 0; i < used_; ++i) {
        if (entries[i].tcb && !entries[i].tcb->deleted_) live.push_back(entries[i].tcb);
    }
    return live;
}

CQnTask::CQnTask(tagQN_GLOBAL* block) : block_(block) {}

tagQN_GLOBAL* CQnTask::Block() const { return block_ ? block_ : QN::g_pGlobal; }

CQnTask::~CQnTask() {
    destroying_ = true;
    DeleteAllTask();
}

tagQN_TASK* CQnTask::CreateTask(const char16_t* name, std::size_t dataBytes, uint32_t order, int, int,
                                QnTaskInitRoutine init, QnTaskInitRoutine end) {
    return CreateTaskIn(name, QnWorkArea::Zeroed(dataBytes), nullptr, order, init, end);
}

tagQN_TASK* CQnTask::CreateTaskEx(const char16_t* name, void* data, uint32_t order, int, int,
                                  QnTaskInitRoutine init, QnTaskInitRoutine end) {
    return CreateTaskIn(name, QnWorkArea(), data, order, init, end);
}

tagQN_TASK* CQnTask::CreateTaskIn(const char16_t* name, QnWorkArea owned, void* data, uint32_t order,
                                  QnTaskInitRoutine init, QnTaskInitRoutine end) {
    // The area is destroyed here when the task cannot be made.
    if (destroying_) return nullptr;
    Busy busy(*this);
    tagQN_TASK* task = new tagQN_TASK;
    task->ownedData_ = std::move(owned);
    task->pData = task->ownedData_.Get() ? task->ownedData_.Get() : data;
    task->name = name ? name : u"";
    task->order = order;
    task->end_ = end;
    task->manager_ = this;
    InsertByOrder(task, first_, last_);
    task->first_ = task->prev_ ? task->prev_->first_ + task->prev_->capacity_ : 0;
    if (init) {
        Current current(Block(), task, nullptr);
        init(task);
    }
    return task->deleted_ ? nullptr : task;
}

void CQnTask::DeleteTcb(tagQN_TCB* tcb) {
    if (tcb->deleted_) return;
    Busy busy(*this);
    tcb->deleted_ = true;
    // A deleted TCB's entry no longer runs; the rest of it stays as it was until the TCB is freed.
    if (tcb->index_ != tagQN_TCB::kNotListed) EntriesOf(tcb->pTask)[tcb->index_].run = nullptr;
    deadTcbs_.push_back(tcb);
    if (tcb->end_) {
        Current current(Block(), tcb->pTask, tcb);
        tcb->end_(tcb->pTask, tcb);
    }
}

void CQnTask::DeleteTask(tagQN_TASK* task, int) {
    if (!task || task->deleted_) return;
    Busy busy(*this);
    task->deleted_ = true;
    UpdateEntries(task);
    deadTasks_.push_back(task);
    task->DeleteAllTcb();
    if (task->end_) {
        Current current(Block(), task, nullptr);
        task->end_(task);
    }
}

void CQnTask::DeleteAllTask() {
    Busy busy(*this);
    // End routines may start tasks, also before the one being deleted: walk again until none is left.
    for (bool deleted = true; deleted;) {
        deleted = false;
        for (tagQN_TASK* task = first_; task; task = task->next_) {
            if (task->deleted_) continue;
            DeleteTask(task);
            deleted = true;
        }
    }
}

QnTaskSuspension& QnTaskSuspension::operator=(bool suspended) {
    if (suspended_ == suspended) return *this;
    suspended_ = suspended;
    if (task_->manager_) task_->manager_->UpdateEntries(task_);
    return *this;
}

void CQnTask::SuspendTask(tagQN_TASK* task, int) {
    if (task) task->suspended = true;
}

void CQnTask::ResumeTask(tagQN_TASK* task, int) {
    if (task) task->suspended = false;
}

void CQnTask::SuspendAllTask(int) {
    for (tagQN_TASK* task = first_; task; task = task->next_) task->suspended = true;
}

tagQN_TASK* CQnTask::SearchTask(const char16_t* name) const {
    if (!name) return nullptr;
    for (tagQN_TASK* task = first_; task; task = task->next_) {
        if (!task->deleted_ && task->name == name) return task;
    }
    return nullptr;
}

tagQN_TCB* CQnTask::SearchTcb(const tagQN_TASK* task, const char16_t* name) const {
    if (!task || !name) return nullptr;
    const QnTcbEntry* entries = EntriesOf(task);
    for (std::size_t i = 0; i < task->used_; ++i) {
        if (entries[i].tcb && !entries[i].tcb->deleted_ && entries[i].tcb->name == name)
            return entries[i].tcb;
    }
    return nullptr;
}

void CQnTask::ExecuteAllTask() {
    {
        Busy busy(*this);
        Current current(Block(), nullptr, nullptr);
        Walk(current);
    }
    if (depth_ == 0) TrimSpares();
}

void CQnTask::Walk(Current& current) {
    // The walk's place lives in registers. A routine that suspends, resumes or deletes clears or fills in
    // entries where they lie; after one that moved them, the walk goes on after the running TCB's entry,
    // wherever that lies now.
    const QnTcbEntry* entry = entries_.data();
    const QnTcbEntry* end = entry + entries_.size();
    std::uint64_t moves = moves_;
    while (entry != end) {
        const QnTcbEntry& at = *entry++;
        if (!at.run) continue;
        tagQN_TCB* const running = at.tcb;
        current.Set(at.task, running, at.work);
        at.run();
        if (moves_ != moves) [[unlikely]] {
            moves = moves_;
            entry = EntriesOf(running->pTask) + running->index_ + 1;
            end = entries_.data() + entries_.size();
        }
    }
}

std::vector<tagQN_TASK*> CQnTask::Tasks() const {
    std::vector<tagQN_TASK*> live;
    for (tagQN_TASK* task = first_; task; task = task->next_) {
        if (!task->deleted_) live.push_back(task);
    }
    return live;
}

namespace {

// Takes the list's entries out for freeing, and gives its memory back to the list afterwards, so that
// deleting a TCB in every frame allocates nothing. Freeing can destroy work objects that delete more:
// those join the emptied list and are freed by the caller's next round.
template <class Node, class Free>
void FreeAll(std::vector<Node*>& list, Free free) {
    std::vector<Node*> batch;
    batch.swap(list);
    for (Node* node : batch) free(node);
    batch.clear();
    if (list.empty()) list.swap(batch);
}

}  // namespace

// Destroying a work or data object may call the scheduler, deleting or making more. The freeing counts as
// a call in progress, so such a call leaves the freeing to this loop instead of starting its own while a
// batch is half done. A task goes only once no TCB is left to free: freeing a TCB reads its task.
void CQnTask::FreePending() {
    ++depth_;
    while (!deadTcbs_.empty() || !deadTasks_.empty()) {
        if (!deadTcbs_.empty()) {
            FreeAll(deadTcbs_, [this](tagQN_TCB* tcb) {
                ForgetTcb(tcb);
                tcbPool_.Free(tcb);
            });
            PackEntries();
            continue;
        }
        DropEntries(deadTasks_);
        FreeAll(deadTasks_, [this](tagQN_TASK* task) {
            Unlink(task, first_, last_);
            delete task;
        });
    }
    --depth_;
}
