/*
 * Keeps each open file as a byte vector ending in two zero bytes, with one position that reads and
 * writes share. CQnFile::Open checks the request, loads the old bytes when the disposition wants
 * them and hands out the object, which the caller gives back through DeleteFileObject or
 * AbandonFileObject. Writes take one of two routes: a replacing object collects them in memory
 * until DeleteFileObject stores the whole file, any other write object sends them to the file
 * system at once and then updates its copy.
 */
#include "qn/file/QnFile.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <span>

#include "platform/text/Cp932.h"
#include "platform/text/NarrowFormat.h"
#include "platform/text/Utf8.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFileSystem.h"
#include "qn/file/QnScan.h"

int tagQN_FILE::Read(void* buffer, uint32_t count, uint32_t* read) {
    // The subtraction cannot wrap, because every method that moves position_ keeps it at or below
    // the size.
    const uint32_t available = GetSize() - position_;
    const uint32_t n = count < available ? count : available;
    if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    if (read) *read = n;
    // A short read still moves the position: with 10 bytes left and a count of 16, ten are copied,
    // *read is 10 and the answer is 0. A count of 0 answers 1.
    return n == count ? 1 : 0;
}

uint32_t tagQN_FILE::Seek(int64_t offset, int origin) {
    // The sum is made in signed 64 bits so a negative offset does not wrap. With size 100 and
    // origin 2, offset -10 gives 90, and offset 10 gives 110, cut to 100. An origin other than 1
    // or 2 counts from the start.
    const int64_t base = origin == 1 ? position_ : origin == 2 ? GetSize() : 0;
    int64_t target = base + offset;
    if (target < 0) target = 0;
    if (target > GetSize()) target = GetSize();
    position_ = static_cast<uint32_t>(target);
    return position_;
}

char* tagQN_FILE::fgets(char* buffer, int size) {
    // A size of 1 passes this test but has room for the terminator alone: the answer is an empty
    // string and the position stays.
    if (!buffer || size <= 0 || position_ >= GetSize()) return nullptr;
    int n = 0;
    while (n < size - 1 && position_ < GetSize()) {
        const char c = static_cast<char>(bytes_[position_++]);
        buffer[n++] = c;
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    return buffer;
}

char16_t* tagQN_FILE::fgetws(char16_t* buffer, int capacity) {
    if (!buffer || capacity <= 0) return nullptr;
    // The mark is looked for at the start of the file on each call, so the encoding does not
    // depend on the position, and a Seek back to 0 skips the mark again.
    const bool utf16 = GetSize() >= 2 && bytes_[0] == 0xFF && bytes_[1] == 0xFE;
    if (utf16 && position_ < 2) position_ = 2;
    if (position_ >= GetSize()) return nullptr;
    int n = 0;
    if (utf16) {
        while (n < capacity - 1 && position_ + 1 < GetSize()) {
            // Low byte first: 42 30 in the file becomes 0x3042.
            const auto unit = static_cast<char16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
            position_ += 2;
            buffer[n++] = unit;
            if (unit == u'\n') break;
        }
        // A pair cut by a full buffer goes whole to the next call (a buffer of one unit takes it in halves).
        if (n > 1 && n == capacity - 1 && buffer[n - 1] >= 0xD800 && buffer[n - 1] <= 0xDBFF &&
            position_ + 1 < GetSize()) {
            // With capacity 3 and the units "a", D83D, DE00, the loop stops at n = 2 on the high
            // half, so n drops to 1 and the next call starts at D83D. Asking for n > 1 means a
            // call that gives back a half still returns a unit.
            --n;
            position_ -= 2;
        }
        // A lone last byte has no unit to give.
        if (n == 0 && capacity > 1) {
            // Moving to the end uses up the odd byte, so later calls stop at the size check above.
            position_ = GetSize();
            return nullptr;
        }
    } else {
        // Each narrow character (one byte, or a lead byte and its partner) decodes to one unit.
        const uint32_t begin = position_;
        // n counts characters here, not bytes, because the buffer's room is in decoded units. A
        // lead byte without a valid partner counts as one character.
        while (n < capacity - 1 && position_ < GetSize()) {
            const uint8_t c = bytes_[position_];
            const bool pair = platform::IsCp932LeadByte(c) && position_ + 1 < GetSize() &&
                              platform::IsCp932TrailByte(bytes_[position_ + 1]);
            position_ += pair ? 2 : 1;
            ++n;
            if (c == '\n') break;
        }
        const std::u16string wide = platform::Cp932ToUtf16(
            std::string_view(reinterpret_cast<const char*>(bytes_.data()) + begin, position_ - begin));
        // The clamp keeps the copy and its terminator inside the buffer even if the decoder gives
        // more units than were counted.
        n = static_cast<int>(wide.size() < static_cast<std::size_t>(capacity) ? wide.size() : capacity - 1);
        std::memcpy(buffer, wide.data(), static_cast<std::size_t>(n) * sizeof(char16_t));
    }
    buffer[n] = u'\0';
    return buffer;
}

int tagQN_FILE::fscanf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int result = vfscanf(format, args);
    va_end(args);
    return result;
}

int tagQN_FILE::vfscanf(const char* format, va_list args) {
    std::size_t position = position_;
    const int result = QnScanBytes(bytes_.data(), GetSize(), position, format, args);
    // Copied back whatever the result, so input used up before a failed conversion stays used up.
    position_ = static_cast<uint32_t>(position);
    return result;
}

int tagQN_FILE::Write(const void* bytes, uint32_t n) {
    if (!(access_ & kQnGenericWrite) || (n > 0 && !bytes)) return 0;
    // Added in 64 bits so the sum cannot wrap. The limit leaves room for the terminator, so the
    // vector's full length still fits 32 bits.
    if (static_cast<uint64_t>(position_) + n > std::numeric_limits<uint32_t>::max() - kTerminatorBytes)
        return 0;
    const auto* data = static_cast<const uint8_t*>(bytes);
    // The file is written before the memory copy changes, so a failure leaves bytes_ and position_
    // as they were.
    if (!replaceOnClose_ && !fileSystem_->WriteAt(path_, position_, std::span<const uint8_t>(data, n)))
        return 0;
    const std::size_t end = static_cast<std::size_t>(position_) + n;
    // Only a write past the end moves the terminator. With size 10, position 8 and n 5, end is 13:
    // the vector grows from 12 to 15 bytes and bytes 13 and 14 are the new zeros.
    if (end > GetSize()) {
        bytes_.resize(end + kTerminatorBytes, 0);
        bytes_[end] = bytes_[end + 1] = 0;
    }
    std::memcpy(bytes_.data() + position_, data, n);
    position_ = static_cast<uint32_t>(end);
    return 1;
}

int tagQN_FILE::fprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = platform::NarrowVFormatString(format, args);
    va_end(args);
    const int written = static_cast<int>(text.size());
    return Write(text.data(), static_cast<uint32_t>(written)) ? written : -1;
}

std::vector<uint8_t> tagQN_FILE::TakeBytes() {
    bytes_.resize(GetSize());
    std::vector<uint8_t> taken = std::move(bytes_);
    // GetSize subtracts the terminator's length, so the emptied vector must get its two zeros back
    // or the size would wrap.
    bytes_.assign(kTerminatorBytes, 0);
    position_ = 0;
    return taken;
}

tagQN_FILE* CQnFile::CreateFileObject(const char16_t* path, uint32_t access, uint32_t disposition,
                                      uint32_t modeWord, uint32_t) {
    if (!path) return nullptr;
    return Open(platform::Utf16ToUtf8(path), access, disposition, modeWord);
}

tagQN_FILE* CQnFile::CreateFileObject(const char* path, uint32_t access, uint32_t disposition,
                                      uint32_t modeWord, uint32_t) {
    if (!path) return nullptr;
    // Decoded to UTF-16 first, so a narrow and a wide spelling of the same name reach Open as the
    // same UTF-8 path.
    return Open(platform::Utf16ToUtf8(platform::Cp932ToUtf16(path)), access, disposition, modeWord);
}

// Each check that can refuse the request runs before the object is allocated, so a null answer
// leaves nothing to release.
tagQN_FILE* CQnFile::Open(std::string path, uint32_t access, uint32_t disposition, uint32_t modeWord) {
    if (!(access & (kQnGenericRead | kQnGenericWrite))) return nullptr;
    if (disposition != kQnCreateAlways && disposition != kQnOpenExisting && disposition != kQnOpenAlways) {
        return nullptr;
    }
    const bool writing = access & kQnGenericWrite;
    std::optional<std::vector<uint8_t>> contents;
    if (disposition != kQnCreateAlways) contents = fileSystem_.ReadFile(path);
    if (disposition == kQnOpenExisting && !contents) return nullptr;
    // Asked at opening even for a replacement, whose bytes go out much later, so a path that
    // cannot be written is refused before the caller fills the object.
    if (writing && !fileSystem_.CanWrite(path)) return nullptr;
    // No value here means disposition 2, or disposition 4 with nothing read; both go on as an
    // empty file. A read-only object with disposition 4 makes no file.
    if (!contents) contents.emplace();
    // An open-always write object makes the file now, as opening it would.
    if (disposition == kQnOpenAlways && writing && contents->empty() && !fileSystem_.WriteAt(path, 0, {})) {
        return nullptr;
    }
    if (contents->size() > std::numeric_limits<uint32_t>::max() - tagQN_FILE::kTerminatorBytes)
        return nullptr;

    auto* file = new tagQN_FILE;
    contents->resize(contents->size() + tagQN_FILE::kTerminatorBytes, 0);
    file->bytes_ = std::move(*contents);
    file->path_ = std::move(path);
    file->access_ = access;
    file->disposition_ = disposition;
    file->modeWord_ = modeWord;
    file->fileSystem_ = &fileSystem_;
    // Disposition 2 without write access gives an empty object that never touches the stored file.
    file->replaceOnClose_ = writing && disposition == kQnCreateAlways;
    return file;
}

bool CQnFile::DeleteFileObject(tagQN_FILE* file) {
    if (!file) return true;
    bool written = true;
    if (file->replaceOnClose_) {
        written = fileSystem_.ReplaceFile(file->path_,
                                          std::span<const uint8_t>(file->bytes_.data(), file->GetSize()));
    }
    // Released even when the replacement failed, so the pointer is dead after either answer and
    // the collected bytes cannot be tried again.
    delete file;
    return written;
}

uint32_t QnGetFileAttributes(const char16_t* path) {
    QnFileSystem* fileSystem = QN::g_pGlobal->pFileSystem;
    if (!path || !fileSystem) return kQnFileAttributeMissing;
    return fileSystem->Attributes(platform::Utf16ToUtf8(path));
}
