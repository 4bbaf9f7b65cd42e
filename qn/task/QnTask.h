#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "qn/task/QnNodePool.h"
#include "qn/task/QnTcbName.h"

struct tagQN_GLOBAL;
struct tagQN_TASK;
struct tagQN_TCB;
class CQnTask;
struct QnTcbWalk;

using QnTcbRoutine = void (*)();
using QnTcbInitRoutine = void (*)(tagQN_TASK* task, tagQN_TCB* tcb);
using QnTaskInitRoutine = void (*)(tagQN_TASK* task);

// The memory behind a TCB's work area or a task's data area, when the engine owns it: zeroed bytes, or an
// object of a type the creator names, destroyed with the area. One pointer wide: an object's type lies in
// a header just before it. A small area lies in the room its holder keeps for it (kRoomBytes, max_align_t
// aligned, outliving the area), a larger one on the heap.
class QnWorkArea {
  public:
    static constexpr std::size_t kRoomBytes = 2 * sizeof(std::max_align_t);

    QnWorkArea() = default;
    // bytes zeroed bytes (none for 0), padding included.
    static QnWorkArea Zeroed(std::size_t bytes, void* room = nullptr) {
        return QnWorkArea(bytes, false, room);
    }
    template <class Work, class... Args>
    static QnWorkArea Make(void* room, Args&&... args) {
        static_assert(alignof(Work) <= alignof(std::max_align_t), "work areas are max_align_t aligned");
        QnWorkArea area(sizeof(Work), true, room);
        // Braces for an aggregate: not every compiler makes one from parentheses yet.
        if constexpr (std::is_aggregate_v<Work>)
            new (area.Get()) Work{std::forward<Args>(args)...};
        else
            new (area.Get()) Work(std::forward<Args>(args)...);
        // Only an object that was made is destroyed: a constructor that throws leaves the type unset.
        area.SetType(&kTypeOf<Work>);
        return area;
    }
    QnWorkArea(QnWorkArea&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
    QnWorkArea& operator=(QnWorkArea&& other) noexcept {
        if (this != &other) {
            Reset();
            bits_ = std::exchange(other.bits_, 0);
        }
        return *this;
    }
    ~QnWorkArea() { Reset(); }

    void* Get() const { return reinterpret_cast<void*>(bits_ & ~(kHasType | kInRoom)); }
    // Whether the area holds an object of type Work made by Make<Work>.
    template <class Work>
    bool Holds() const {
        return HeldType() == &kTypeOf<Work>;
    }

  private:
    // What the area knows of an object's type: how to destroy it. Its address tells the types apart.
    struct WorkType {
        void (*destroy)(void*);
    };
    template <class Work>
    static constexpr WorkType kTypeOf{[](void* work) { static_cast<Work*>(work)->~Work(); }};
    // The low bits of the area's address (max_align_t aligned) mark an area with a type header, and one in
    // its holder's room.
    static constexpr std::uintptr_t kHasType = 1;
    static constexpr std::uintptr_t kInRoom = 2;

    QnWorkArea(std::size_t bytes, bool withType, void* room);
    void SetType(const WorkType* type);
    const WorkType* HeldType() const;
    void Reset();

    std::uintptr_t bits_ = 0;
};

// What every frame's walk reads of a TCB. The scheduler keeps the entries of all its tasks in one array, in
// execution order: each task's TCBs lie together, task after task, so that a frame is a single walk over a
// short array instead of over the tasks and the TCBs themselves. It holds the routine to call (null for a
// TCB that does not run: suspended, deleted, of a suspended or deleted task, or without a routine) and what
// the settings block publishes while it runs; the order stays in the TCB. A freed TCB's entry stays (tcb
// null) until its task's entries are next packed or a TCB made there takes its place, and a task's entries
// may be followed by spare ones (all null) that its next TCBs take without moving the entries of later tasks.
struct QnTcbEntry {
    QnTcbRoutine run = nullptr;
    tagQN_TASK* task = nullptr;
    tagQN_TCB* tcb = nullptr;
    void* work = nullptr;
};

// A TCB's field that its task's entry follows: read from the TCB; a new value also updates the entry.
// It converts to its value and takes new values as the plain field would; it is not copied on its own.
template <class Value>
class QnTcbEntryField {
  public:
    explicit QnTcbEntryField(tagQN_TCB* tcb) : tcb_(tcb) {}
    QnTcbEntryField(const QnTcbEntryField&) = delete;
    QnTcbEntryField& operator=(const QnTcbEntryField&) = delete;
    QnTcbEntryField& operator=(Value value);
    operator Value() const { return value_; }

  private:
    tagQN_TCB* tcb_;
    Value value_{};
};

// The work area's field also converts explicitly to a pointer to the area's type, as a void* would.
class QnTcbWorkField : public QnTcbEntryField<void*> {
  public:
    using QnTcbEntryField::QnTcbEntryField;
    using QnTcbEntryField::operator=;
    template <class Work>
    explicit operator Work*() const {
        return static_cast<Work*>(static_cast<void*>(*this));
    }
};

// A task's suspension: reads as the plain flag would; a new value also brings the task's entries up to date.
class QnTaskSuspension {
  public:
    explicit QnTaskSuspension(tagQN_TASK* task) : task_(task) {}
    QnTaskSuspension(const QnTaskSuspension&) = delete;
    QnTaskSuspension& operator=(const QnTaskSuspension&) = delete;
    QnTaskSuspension& operator=(bool suspended);
    operator bool() const { return suspended_; }

  private:
    tagQN_TASK* task_;
    bool suspended_ = false;
};

// A TCB: one routine that runs once a frame, with its work area. The routine finds its task, its TCB and
// the work area through the settings block (pCurrentTask, pCurrentTcb, pCurrentWork); storing another
// routine into `routine` moves it to its next state from its next run on. A TCB stays where it was made.
struct tagQN_TCB {
    tagQN_TCB() = default;
    tagQN_TCB(const tagQN_TCB&) = delete;
    tagQN_TCB& operator=(const tagQN_TCB&) = delete;

    QnTcbEntryField<bool> suspended{this};
    uint32_t order = 0;
    QnTcbEntryField<QnTcbRoutine> routine{this};
    // The engine's zeroed area or the creator's object; an init routine may put its own object here.
    QnTcbWorkField pWork{this};
    // The fifth creation argument, kept for the creator; it does not affect scheduling.
    std::uintptr_t flag = 0;
    tagQN_TASK* pTask = nullptr;
    QnTcbName name;

    bool IsDeleted() const { return deleted_; }
    // Whether the work area is an object of type Work made by CreateTcbWith<Work>.
    template <class Work>
    bool HoldsWork() const {
        return pWork == ownedWork_.Get() && ownedWork_.Holds<Work>();
    }

  private:
    friend struct tagQN_TASK;
    friend class CQnTask;
    template <class Value>
    friend class QnTcbEntryField;

    static constexpr std::size_t kNotListed = ~std::size_t{0};

    // The TCB's entry as the TCB and its task now are.
    QnTcbEntry MakeEntry();
    // Brings the TCB's entry up to date, if its scheduler listed it.
    void UpdateEntry();

    // The entry's place among its task's entries.
    std::size_t index_ = kNotListed;
    bool deleted_ = false;
    QnTcbInitRoutine end_ = nullptr;
    // A small work area's memory, declared before the area so that it outlasts the area's end.
    alignas(std::max_align_t) std::byte room_[QnWorkArea::kRoomBytes];
    QnWorkArea ownedWork_;
};

// A task: a named list of TCBs, run in ascending order. pData is the engine's zeroed data area or the
// creator's object; its owner may overwrite it.
struct tagQN_TASK {
    std::u16string name;
    uint32_t order = 0;
    QnTaskSuspension suspended{this};
    void* pData = nullptr;

    // Work area of workBytes zeroed bytes (none for 0). Null when the task is being deleted.
    tagQN_TCB* CreateTcb(const char16_t* name, QnTcbRoutine routine, std::size_t workBytes, uint32_t order,
                         std::uintptr_t flag, QnTcbInitRoutine init, QnTcbInitRoutine end);
    // The given pointer (or null) becomes the work area; the end routine frees what the creator gave.
    tagQN_TCB* CreateTcbEx(const char16_t* name, QnTcbRoutine routine, void* work, uint32_t order,
                           std::uintptr_t flag, QnTcbInitRoutine init, QnTcbInitRoutine end);
    // The work area is a Work made from args before init runs, and destroyed when the TCB's memory goes
    // (after its end routine, once the scheduler call that deleted it returns).
    template <class Work, class... Args>
    tagQN_TCB* CreateTcbWith(const char16_t* name, uint32_t order, QnTcbRoutine routine, Args&&... args) {
        return CreateTcbIn(
            name, routine,
            [&](void* room) { return QnWorkArea::Make<Work>(room, std::forward<Args>(args)...); }, nullptr,
            order, 0, nullptr, nullptr);
    }
    // Runs the end routine at once, also for the running TCB, which then never runs again. A TCB of
    // another task is deleted from its own task. Null is harmless.
    void DeleteTcb(tagQN_TCB* tcb, int reserved = 0);
    // Deletes every TCB of the task in execution order.
    void DeleteAllTcb(int reserved = 0);
    void SuspendTcb(tagQN_TCB* tcb, int reserved = 0);
    void ResumeTcb(tagQN_TCB* tcb, int reserved = 0);

    bool IsDeleted() const { return deleted_; }
    // The live TCBs in execution order (for inspection).
    std::vector<tagQN_TCB*> Tcbs() const;

  private:
    friend class CQnTask;
    friend struct tagQN_TCB;
    friend struct QnTcbWalk;
    friend class QnTaskSuspension;
    // The one body of the creations: makeArea(room) gives the owned area, made in the new TCB's room when it
    // fits (room null: on the heap); its memory becomes the work area, else work.
    template <class MakeArea>
    tagQN_TCB* CreateTcbIn(const char16_t* name, QnTcbRoutine routine, MakeArea makeArea, void* work,
                           uint32_t order, std::uintptr_t flag, QnTcbInitRoutine init, QnTcbInitRoutine end);
    // A TCB's memory, null for a task being deleted; and the memory given back when its area cannot be made.
    tagQN_TCB* NewTcb();
    void DropNewTcb(tagQN_TCB* tcb);
    // Lists the new TCB, which holds its owned area, and runs its init routine.
    tagQN_TCB* ListNewTcb(tagQN_TCB* tcb, const char16_t* name, QnTcbRoutine routine, void* work,
                          uint32_t order, std::uintptr_t flag, QnTcbInitRoutine init, QnTcbInitRoutine end);

    CQnTask* manager_ = nullptr;
    QnTaskInitRoutine end_ = nullptr;
    QnWorkArea ownedData_;
    bool deleted_ = false;
    tagQN_TASK* prev_ = nullptr;
    tagQN_TASK* next_ = nullptr;
    // The task's entries in its scheduler's array: from first_, used_ of them in execution order (freed
    // TCBs' entries among them until they are packed), then spare ones up to capacity_. peak_ is the most
    // used since the end of the last outermost frame: room that no frame needs is given up.
    std::size_t first_ = 0;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::size_t peak_ = 0;
    std::size_t freedEntries_ = 0;
    // Whether the task waits in its scheduler's list of tasks to look at for packing.
    bool packPending_ = false;
    // The walks deleting every TCB in progress, innermost first.
    QnTcbWalk* walks_ = nullptr;
};

template <class MakeArea>
tagQN_TCB* tagQN_TASK::CreateTcbIn(const char16_t* name, QnTcbRoutine routine, MakeArea makeArea, void* work,
                                   uint32_t order, std::uintptr_t flag, QnTcbInitRoutine init,
                                   QnTcbInitRoutine end) {
    tagQN_TCB* tcb = NewTcb();
    if (!tcb) {
        // The work is made all the same and goes at once, with whatever the creator handed it.
        makeArea(nullptr);
        return nullptr;
    }
    try {
        tcb->ownedWork_ = makeArea(static_cast<void*>(tcb->room_));
    } catch (...) {
        DropNewTcb(tcb);
        throw;
    }
    return ListNewTcb(tcb, name, routine, work, order, flag, init, end);
}

template <class Value>
QnTcbEntryField<Value>& QnTcbEntryField<Value>::operator=(Value value) {
    value_ = value;
    tcb_->UpdateEntry();
    return *this;
}

// The scheduler. Each frame (ExecuteAllTask) runs the tasks that are not suspended in ascending order, and
// in each of them its TCBs that are not suspended in ascending order; orders compare as unsigned 32-bit
// numbers and equal orders run in creation order. The lists are walked live: something created during the
// frame after the running TCB (a later task, or a later or equal order in the running task) runs in the
// same frame, anything else from the next frame. Deletion runs end routines at once; the memory stays
// until the outermost scheduler call returns, so a routine may delete itself or its own task.
class CQnTask {
  public:
    // Routines read the current task, TCB and work area from this block; null means whichever block
    // QN::g_pGlobal points at when a routine runs.
    explicit CQnTask(tagQN_GLOBAL* block = nullptr);
    ~CQnTask();
    CQnTask(const CQnTask&) = delete;
    CQnTask& operator=(const CQnTask&) = delete;

    // Data area of dataBytes zeroed bytes (none for 0); init runs at creation. Null while the scheduler is
    // being destroyed: a task that a destructor or end routine would start then could never be ended.
    tagQN_TASK* CreateTask(const char16_t* name, std::size_t dataBytes, uint32_t order, int reserved1,
                           int reserved2, QnTaskInitRoutine init, QnTaskInitRoutine end);
    tagQN_TASK* CreateTaskEx(const char16_t* name, void* data, uint32_t order, int reserved1, int reserved2,
                             QnTaskInitRoutine init, QnTaskInitRoutine end);
    // Each remaining TCB is deleted with its end routine in execution order, then the task's end routine
    // runs, its TCBs gone. Null is harmless.
    void DeleteTask(tagQN_TASK* task, int reserved = 0);
    // Every task in execution order, as DeleteTask; tasks that end routines start meanwhile go too.
    void DeleteAllTask();
    void SuspendTask(tagQN_TASK* task, int reserved = 0);
    void ResumeTask(tagQN_TASK* task, int reserved = 0);
    void SuspendAllTask(int reserved = 0);
    // Exact, case-sensitive names; the first live one in execution order.
    tagQN_TASK* SearchTask(const char16_t* name) const;
    tagQN_TCB* SearchTcb(const tagQN_TASK* task, const char16_t* name) const;

    // One frame. An exception from a routine leaves it with the current task and TCB cleared and pending
    // deletions completed, so the next frame runs normally.
    void ExecuteAllTask();

    // The live tasks in execution order (for inspection).
    std::vector<tagQN_TASK*> Tasks() const;

  private:
    friend struct tagQN_TASK;
    friend struct tagQN_TCB;
    friend struct QnTcbWalk;
    friend class QnTaskSuspension;
    class Busy;
    class Current;

    static void Unlink(tagQN_TASK* task, tagQN_TASK*& first, tagQN_TASK*& last);
    static void InsertByOrder(tagQN_TASK* task, tagQN_TASK*& first, tagQN_TASK*& last);
    // The task's entries, used and spare.
    QnTcbEntry* EntriesOf(const tagQN_TASK* task) { return entries_.data() + task->first_; }
    const QnTcbEntry* EntriesOf(const tagQN_TASK* task) const { return entries_.data() + task->first_; }
    // Lists the TCB's entry in its task after the last entry whose order is not greater.
    void ListTcb(tagQN_TCB* tcb);
    // Gives the task spare entries, moving the entries of later tasks; a last task gets one at a time.
    void MakeRoom(tagQN_TASK* task);
    // Tells the TCBs of the task's entries from the given one on where their entries lie.
    void Renumber(tagQN_TASK* task, std::size_t from);
    // Brings every entry of the task up to date with the task's state.
    void UpdateEntries(tagQN_TASK* task);
    // The freed TCB's entry stays until the task's entries are packed, which PackEntries does.
    void ForgetTcb(tagQN_TCB* tcb);
    // Packs the entries of each task that freed TCBs in the last batch, once freed ones are half of them:
    // one pass per task however many of its TCBs went (a frame's one-shots). The freed places become the
    // task's spare ones, so later tasks' entries stay where they are.
    void PackEntries();
    // Gives up the entries of tasks about to be freed, in one pass.
    void DropEntries(const std::vector<tagQN_TASK*>& tasks);
    // Lays the tasks' entries out again from the start, each task's taking its capacity, which none has
    // raised since the last layout.
    void Relayout();
    // Gives up the room beyond what each task used at its most since the last trim, once that is an eighth
    // of all entries: a frame's walk passes over every spare entry, while a frame that makes TCBs again
    // (one-shots) finds the room it needed before.
    void TrimSpares();
    void Walk(Current& current);
    tagQN_TASK* CreateTaskIn(const char16_t* name, QnWorkArea owned, void* data, uint32_t order,
                             QnTaskInitRoutine init, QnTaskInitRoutine end);
    void DeleteTcb(tagQN_TCB* tcb);
    void FreePending();
    tagQN_GLOBAL* Block() const;

    tagQN_GLOBAL* block_;
    tagQN_TASK* first_ = nullptr;
    tagQN_TASK* last_ = nullptr;
    // Scheduler calls in progress (a frame, or an init or end routine); memory is freed at depth 0.
    int depth_ = 0;
    bool destroying_ = false;
    // Every task's entries, task after task in execution order.
    std::vector<QnTcbEntry> entries_;
    // Counts the moves of entries (a TCB listed among others, a task's room grown, the entries laid out
    // again), after which a frame's walk finds its place again.
    std::uint64_t moves_ = 0;
    // Whether spare entries were made (room grown before later tasks, or entries packed) since the last
    // trim.
    bool sparesMade_ = false;
    QnNodePool<tagQN_TCB> tcbPool_;
    std::vector<tagQN_TCB*> deadTcbs_;
    std::vector<tagQN_TASK*> deadTasks_;
    std::vector<tagQN_TASK*> tasksToPack_;
};

// The TCB whose routine (or init or end routine) runs now, from QN::g_pGlobal; null between routines.
tagQN_TCB* QnCurrentTcb();
// The running TCB deletes or suspends itself (a one-shot's end, a step that waits to be resumed).
void QnDeleteCurrentTcb();
void QnSuspendCurrentTcb();

// The running TCB's work area as the type its creator gave CreateTcbWith. Only for routines of a TCB made
// that way (checked in debug builds).
template <class Work>
Work& CurrentWork() {
    tagQN_TCB* tcb = QnCurrentTcb();
    assert(tcb && tcb->HoldsWork<Work>());
    return *static_cast<Work*>(tcb->pWork);
}
