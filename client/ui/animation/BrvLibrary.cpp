#include "client/ui/animation/BrvLibrary.h"

namespace {

std::unique_ptr<CBrvLibrary>& Instance() {
    static std::unique_ptr<CBrvLibrary> instance;
    return instance;
}

}  // namespace

CBrvLibrary& CBrvLibrary::GetInstance() {
    std::unique_ptr<CBrvLibrary>& instance = Instance();
    if (!instance) instance.reset(new CBrvLibrary());
    return *instance;
}

void CBrvLibrary::DestroyInstance() {
    std::unique_ptr<CBrvLibrary>& instance = Instance();
    if (instance) instance->Clear();
    instance.reset();
}

CBrvAnimationSet* CBrvLibrary::Register(uint32_t id, std::unique_ptr<CBrvAnimationSet> set) {
    return sets_.Insert(id, std::move(set));
}
