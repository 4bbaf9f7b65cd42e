#include "chrCommon/chrLogFile.h"
#include "platform/text/NarrowFormat.h"

#include <cstdarg>
#include <cstdio>

namespace devUZI {
namespace {

constexpr std::size_t kPrintBufferBytes = 512;

// Probe: an existing file that nobody holds opens like this.
constexpr std::uint32_t kProbeFlags = chrFileRead | chrFileShareNone;
constexpr std::uint32_t kCreateFlags = chrFileWrite | chrFileShareRead | chrFileCreate;
constexpr std::uint32_t kAppendFlags = chrFileWrite | chrFileShareRead | chrFileCreate | chrFileKeepExisting;

}  // namespace

chrLogFile::chrLogFile() { Reset(); }

chrLogFile::~chrLogFile() {
    Close();
    Reset();
}

void chrLogFile::Reset() {
    number_ = 0;
    SetDigits(4);
}

bool chrLogFile::SetName(const char* baseName, const char* extension) {
    if (file_.IsOpen()) return false;
    baseName_.FreeBuffer();
    baseName_.Assign(baseName);
    extension_.FreeBuffer();
    extension_.Assign(extension);
    return true;
}

bool chrLogFile::SetDigits(std::int32_t n) {
    if (n <= 0 || n > 9) return false;
    digits_ = n;
    std::int32_t power = 1;
    for (std::int32_t i = 0; i < n; ++i) power *= 10;
    highestNumber_ = power - 1;
    return true;
}

bool chrLogFile::OpenNext(std::int32_t mode) {
    if (baseName_.IsEmpty() || extension_.IsEmpty() || file_.IsOpen()) return false;
    chrMString numberFormat;
    numberFormat.Format("%%0%dd", digits_);
    chrMString previousName;
    for (std::int32_t number = number_; number <= highestNumber_; ++number) {
        chrMString digits;
        digits.Format(numberFormat.GetText(), number);
        chrMString name(baseName_);
        name += digits;
        name += '.';
        name += extension_;

        if (file_.Open(name.GetText(), kProbeFlags)) {
            file_.Close();
            previousName = name;
            continue;
        }
        // Missing, or held by someone else (then the create fails too and the next number is tried).
        if (mode == StartNew || number == 0) {
            if (file_.Open(name.GetText(), kCreateFlags)) {
                number_ = number;
                return true;
            }
        } else if (file_.Open(previousName.GetText(), kAppendFlags)) {
            file_.Seek(0, 2);
            number_ = number - 1;
            return true;
        }
        file_.Close();
        previousName = name;
    }
    return false;
}

bool chrLogFile::Print(const char* format, ...) {
    if (!file_.IsOpen()) return false;
    char buffer[kPrintBufferBytes] = {};
    va_list args;
    va_start(args, format);
    const int length = platform::NarrowVFormat(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0 || std::size_t(length) >= sizeof buffer) return false;
    file_.Write(buffer, std::uint32_t(length));
    return true;
}

void chrLogFile::Flush() { file_.Flush(); }

void chrLogFile::Close() { file_.Close(); }

}  // namespace devUZI
