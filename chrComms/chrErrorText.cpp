#include "chrComms/chrErrorText.h"

#include "platform/net/NetError.h"

namespace devUZI {

chrErrorText::chrErrorText() : chrErrorText(platform::net::GetLastError()) {}

chrErrorText::chrErrorText(int code) : text_(platform::net::ErrorText(code)) {}

}  // namespace devUZI
