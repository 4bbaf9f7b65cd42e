#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "chrMisc/chrScrambleTable.h"
#include "serial/DumpPrint.h"
#include "tests/peers/FrameEncoder.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ShippedFiles.h"

namespace sessiontest {

// A throwaway key: the shipped one lives only in the shipped settings file.
inline const std::string kTestKey = "throwaway-key!";

inline std::shared_ptr<const devUZI::chrScrambleTable> TestTable() {
    return testsupport::ShippedScrambleTable();
}

inline testpeers::Keys TestKeys() { return {kTestKey, TestTable()}; }

using testsupport::DumpCapture;

// Polls until the condition holds: for things another thread brings about, never for a time-out.
inline bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace sessiontest
