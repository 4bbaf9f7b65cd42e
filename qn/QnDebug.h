#pragma once

#include <functional>
#include <string_view>

// The engine's debug channel. Lines go to standard error as UTF-8 unless a sink is set (tests capture
// them there).
void QnOutputDebugString(const char16_t* text);
// Null goes back to standard error.
void QnSetDebugSink(std::function<void(std::u16string_view)> sink);
