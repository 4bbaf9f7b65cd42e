/*
 * Keeps one process-wide error string; a returned pointer holds until the next set or clear.
 */
#include "qn/QnLastError.h"

#include <utility>

namespace {

std::string& LastError() {
    static std::string text;
    return text;
}

}  // namespace

const char* QnGetLastError() { return LastError().c_str(); }

void QnSetLastError(std::string text) { LastError() = std::move(text); }

void QnClearLastError() { LastError().clear(); }
