#pragma once

#include <string>
#include <vector>

#include "qn/formats/StateBlockText.h"

class QnDevice;

// A named set of device states (from a ".rss" file or text in line). Capture keeps the device's present
// values of the states the block sets, Apply sets the block's, Restore puts the captured ones back; each
// answers 1 on success and 0 on failure (no device, nothing captured, a value the device refuses).
struct tagQN_STATEBLOCK {
    // The file name or the text it was made from.
    std::u16string source;
    std::vector<QnStateSetting> settings;

    int Capture();
    int Apply();
    int Restore();
    bool HasCapture() const { return hasCapture_; }

  private:
    friend class CQnGraphics;
    QnDevice* device_ = nullptr;
    std::vector<QnStateSetting> captured_;
    bool hasCapture_ = false;
};
