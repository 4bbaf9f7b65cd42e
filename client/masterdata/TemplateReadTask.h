#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "client/masterdata/RowArena.h"
#include "serial/serialbuffer.h"

class TemplateRegistry;
struct tagQN_TASK;
struct tagQN_TCB;

// The busy cursor shown while the master data loads; the UI provides it.
class BusyCursor {
  public:
    virtual ~BusyCursor() = default;
    virtual void SetBusyCursor(bool busy) = 0;
};

// One loading step: a file of the master-data folder and the registry operation that reads it.
struct TemplateReadStep {
    const char16_t* fileName;
    bool (*read)(TemplateRegistry& registry, serialbuffer& buffer);
};

inline constexpr char16_t kTemplateDataFolder[] = u"resource/DATA/dat_0008/";

// The seventy steps in loading order: the item and machine templates first, the
// string table and the error-message table last.
std::span<const TemplateReadStep> TemplateReadSteps();

// The work area of the "TemplateRead" TCB.
struct TemplateReadWork {
    std::uint32_t step = 0;
    TemplateRegistry* registry = nullptr;
    BusyCursor* cursor = nullptr;
    // The next step's file, read while this step's was parsed: its bytes, or no value when it could not be
    // opened.
    std::optional<std::optional<std::vector<std::uint8_t>>> next;
    // Backs the row arena ahead of the rows from the first step to the last.
    std::unique_ptr<RowArena::Backing> backing;
};

// Creates the "TemplateRead" TCB on the task (order 0): it loads one file a frame
// into the registry under the busy cursor, clears the cursor and deletes itself
// after the last one. While it parses a large file it reads the next step's file
// on a thread beside it, waiting for that read before the frame ends, and loads
// those bytes in the next frame. A file that cannot be opened is skipped; a damaged one fills
// its table as far as its reader allows. The registry and the cursor must outlive
// the TCB. A null task creates nothing and answers null.
tagQN_TCB* CreateTemplateReadTcb(tagQN_TASK* task, TemplateRegistry& registry, BusyCursor& cursor);

// The TCB's routine: one step per call.
void TemplateRead();
