#pragma once
// The engine's last error: the part that failed says what failed; QnInitialize starts it empty.
#include <string>

// The last error text, empty when none.
const char* QnGetLastError();
void QnSetLastError(std::string text);
void QnClearLastError();
