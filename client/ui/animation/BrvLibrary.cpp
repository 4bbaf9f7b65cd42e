/*
 * Holds the single library, made on first request and emptied before deletion.
 */
#include "client/ui/animation/BrvLibrary.h"

#include "client/core/LongLived.h"

namespace {

LongLivedSlot<CBrvLibrary>& Instance() {
    static LongLivedSlot<CBrvLibrary> instance;
    return instance;
}

}  // namespace

CBrvLibrary& CBrvLibrary::GetInstance() {
    LongLivedSlot<CBrvLibrary>& instance = Instance();
    if (!instance) instance.reset(new CBrvLibrary());
    return *instance;
}

void CBrvLibrary::DestroyInstance() {
    LongLivedSlot<CBrvLibrary>& instance = Instance();
    // The sets go while the slot is still filled, so a GetInstance call meanwhile finds this
    // library.
    if (instance) instance->Clear();
    instance.reset();
}

CBrvAnimationSet* CBrvLibrary::Register(uint32_t id, std::unique_ptr<CBrvAnimationSet> set) {
    return sets_.Insert(id, std::move(set));
}
