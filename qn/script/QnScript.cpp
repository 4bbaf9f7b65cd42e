/*
 * Makes script objects that hold just a path and belong to the list until deleted; running one
 * hands that path to the global block's graphics object.
 */
#include "qn/script/QnScript.h"

#include <algorithm>

#include "qn/QnGlobal.h"
#include "qn/file/QnResourceFile.h"
#include "qn/graphics/QnGraphics.h"

int tagQN_SCRIPT::Execute(uint32_t, const void*) {
    CQnGraphics* graphics = QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr;
    return graphics ? graphics->ApplyResourceDefiner(path.c_str()) : 0;
}

tagQN_SCRIPT* CQnScript::CreateScriptObject(const char16_t* path, int32_t) {
    if (!path || !QnReadResourceFile(QnPathSlot::StateBlock, path)) return nullptr;
    scripts_.push_back(std::make_unique<tagQN_SCRIPT>(tagQN_SCRIPT{path}));
    // Each object has its own allocation, so this pointer stays valid when the list grows, until
    // DeleteScriptObject frees it.
    return scripts_.back().get();
}

void CQnScript::DeleteScriptObject(tagQN_SCRIPT* script) {
    std::erase_if(scripts_, [script](const auto& held) { return held.get() == script; });
}
