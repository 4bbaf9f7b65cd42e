#pragma once
#include <string>

namespace devUZI {

// The text of a network error code, by default the calling thread's last one.
class chrErrorText {
  public:
    chrErrorText();
    explicit chrErrorText(int code);
    const char* GetText() const { return text_.c_str(); }

  private:
    std::string text_;
};

}  // namespace devUZI
