#pragma once

// The engine's debug channel: each text goes to standard error as UTF-8, through the program's output seam
// (platform/output), which tests redirect.
void QnOutputDebugString(const char16_t* text);
