#pragma once

#include "tests/support/WindowKit.h"

namespace gamewindowtest {

constexpr int16_t kScreenWidth = testsupport::WindowKitTest::kScreenWidth;
constexpr int16_t kScreenHeight = testsupport::WindowKitTest::kScreenHeight;

using testsupport::AddNode;
using testsupport::Layout;

// The game windows' tests run on the window test kit.
using GameWindowTest = testsupport::WindowKitTest;

}  // namespace gamewindowtest
