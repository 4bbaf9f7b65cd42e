#include "chrCommon/chrErrorTexts.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/text/Cp932.h"

namespace devUZI {

char* chrGetErrorText(int code) {
    const char* text = strerrordesc_np(code);
    if (!text) return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

char16_t* chrGetErrorTextW(int code) {
    const char* text = strerrordesc_np(code);
    if (!text) return nullptr;
    const std::u16string wide = platform::Cp932ToUtf16(text);
    auto* copy = static_cast<char16_t*>(std::malloc((wide.size() + 1) * sizeof(char16_t)));
    if (copy) std::memcpy(copy, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    return copy;
}

char* chrGetLastErrorText() {
    const int code = errno;
    char* text = chrGetErrorText(code);
    errno = code;
    return text;
}

char16_t* chrGetLastErrorTextW() {
    const int code = errno;
    char16_t* text = chrGetErrorTextW(code);
    errno = code;
    return text;
}

}  // namespace devUZI
