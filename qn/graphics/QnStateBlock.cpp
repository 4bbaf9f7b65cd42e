/*
 * Lets a group of device states be set for a while and then undone. Capture fills captured_ with
 * the device's values, Apply writes the block's own, and Restore writes the captured ones back and
 * forgets them, so each Restore needs a Capture before it. All three answer 0 without a device.
 */
#include "qn/graphics/QnStateBlock.h"

#include "qn/graphics/QnDevice.h"

namespace {

HRESULT Read(const QnDevice& device, QnStateSetting& setting) {
    switch (setting.kind) {
        case QnStateKind::Render:
            return device.GetRenderState(setting.state, &setting.value);
        case QnStateKind::Stage:
            return device.GetTextureStageState(setting.stage, setting.state, &setting.value);
        case QnStateKind::Sampler:
            return device.GetSamplerState(setting.stage, setting.state, &setting.value);
    }
    return D3DERR_INVALIDCALL;
}

HRESULT Write(QnDevice& device, const QnStateSetting& setting) {
    switch (setting.kind) {
        case QnStateKind::Render:
            return device.SetRenderState(setting.state, setting.value);
        case QnStateKind::Stage:
            return device.SetTextureStageState(setting.stage, setting.state, setting.value);
        case QnStateKind::Sampler:
            return device.SetSamplerState(setting.stage, setting.state, setting.value);
    }
    return D3DERR_INVALIDCALL;
}

}  // namespace

int tagQN_STATEBLOCK::Capture() {
    if (!device_) return 0;
    // Works on a copy, so captured_ changes only once every read has succeeded and a failed
    // Capture leaves an earlier one as it was.
    std::vector<QnStateSetting> values = settings;
    for (QnStateSetting& setting : values) {
        if (FAILED(Read(*device_, setting))) return 0;
    }
    captured_ = std::move(values);
    hasCapture_ = true;
    return 1;
}

int tagQN_STATEBLOCK::Apply() {
    if (!device_) return 0;
    int ok = 1;
    for (const QnStateSetting& setting : settings) {
        // A refused value does not stop the loop: the rest are still written and the answer is 0.
        if (FAILED(Write(*device_, setting))) ok = 0;
    }
    return ok;
}

int tagQN_STATEBLOCK::Restore() {
    if (!device_ || !hasCapture_) return 0;
    int ok = 1;
    // Backwards, so a state the block sets twice ends at the value it had before the first.
    for (auto it = captured_.rbegin(); it != captured_.rend(); ++it) {
        if (FAILED(Write(*device_, *it))) ok = 0;
    }
    hasCapture_ = false;
    return ok;
}
