#pragma once

#include <cstdint>

#include "chrCommon/chrFile.h"
#include "chrCommon/chrMString.h"

namespace devUZI {

// A numbered log file: base name + number (digits wide, zero-padded) + "." + extension.
class chrLogFile {
  public:
    enum OpenMode : std::int32_t {
        ContinueNewest = 0,  // append to the newest existing file; create number 0 when there is none
        StartNew = 1,        // create the lowest number whose file is missing or held by someone else
    };

    chrLogFile();
    chrLogFile(const chrLogFile&) = delete;
    chrLogFile& operator=(const chrLogFile&) = delete;
    virtual ~chrLogFile();

    void Reset();
    // False and no change while a file is open.
    bool SetName(const char* baseName, const char* extension);
    // False for n of 0 or less; n is at most 9.
    bool SetDigits(std::int32_t n);
    // True when it opened a file; false also when one was open already.
    bool OpenNext(std::int32_t mode);
    // Formats into 512 bytes; false (nothing written) when no file is open or the text does not fit.
    bool Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Flush();
    void Close();

    bool IsOpen() const { return file_.IsOpen(); }
    std::int32_t GetNumber() const { return number_; }
    std::int32_t GetDigits() const { return digits_; }
    std::int32_t GetHighestNumber() const { return highestNumber_; }
    // The full path of the open file.
    void GetFullPath(chrMString& out) { file_.GetFullPath(out); }

  private:
    chrStdioFile file_;
    chrMString baseName_;
    chrMString extension_;
    std::int32_t number_ = 0;
    std::int32_t digits_ = 4;
    std::int32_t highestNumber_ = 9999;
};

}  // namespace devUZI
