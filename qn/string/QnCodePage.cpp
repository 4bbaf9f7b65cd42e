/*
 * Converts text between code page 932 and UTF-16 by having the platform routines convert the whole
 * of it into a temporary string, then copying as much as fits the caller's buffer.
 */
#include "qn/string/QnCodePage.h"

#include <cstring>
#include <string>

#include "platform/text/Cp932.h"

std::size_t QnMultiByteToWide(const char* text, char16_t* out, std::size_t capacity) {
    if (!out || capacity == 0) return 0;
    const std::u16string wide = platform::Cp932ToUtf16(text ? text : "");
    // One unit is kept for the terminator: four units into a capacity of 4 store three.
    std::size_t length = wide.size() < capacity ? wide.size() : capacity - 1;
    // Code page 932 decodes into the basic plane only, but a cut must still not split a pair.
    if (length > 0 && length < wide.size() && wide[length - 1] >= 0xD800 && wide[length - 1] <= 0xDBFF)
        --length;
    std::memcpy(out, wide.data(), length * sizeof(char16_t));
    out[length] = u'\0';
    return length;
}

std::size_t QnWideToMultiByte(const char16_t* text, char* out, std::size_t capacity) {
    if (!out || capacity == 0) return 0;
    // This also terminates the output, since at most capacity - 1 bytes are copied over the zeros.
    std::memset(out, 0, capacity);
    const std::string narrow =
        platform::Utf16ToCp932(text ? std::u16string_view(text) : std::u16string_view());
    std::size_t length = 0;
    while (length < narrow.size()) {
        const std::size_t width = QnIsLeadByte(static_cast<unsigned char>(narrow[length])) ? 2 : 1;
        // With capacity 4, two double-byte characters give length 2: the second would need 4 bytes
        // and only 3 are free.
        if (length + width > capacity - 1 || length + width > narrow.size()) break;
        length += width;
    }
    std::memcpy(out, narrow.data(), length);
    return length;
}

bool QnIsLeadByte(unsigned char byte) { return platform::IsCp932LeadByte(byte); }

std::u16string QnMultiByteToWide(const std::string& text) {
    // The extra unit holds the terminator the buffer version writes; resize then drops it.
    std::u16string wide(text.size() + 1, u'\0');
    wide.resize(QnMultiByteToWide(text.c_str(), wide.data(), wide.size()));
    return wide;
}
