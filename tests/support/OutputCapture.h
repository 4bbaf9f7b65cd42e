#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/output/Output.h"
#include "serial/DumpPrint.h"

namespace testsupport {

// Collects what the programs print (standard output and standard error apart) while it lives, and puts
// back the destination it found.
class OutputCapture {
  public:
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // What reached standard output since the capture began or the last Take, which empties it.
    std::string Take();
    std::string TakeErrors();

  private:
    std::mutex mutex_;
    std::string out_;
    std::string err_;
    platform::output::Sink previous_;
};

// The record dumps and debug lines printed while it lives, with the dump switch on.
class DumpCapture {
  public:
    DumpCapture() : saved_(DumpMode) { DumpMode = DumpModeOn; }
    ~DumpCapture() { DumpMode = saved_; }
    DumpCapture(const DumpCapture&) = delete;
    DumpCapture& operator=(const DumpCapture&) = delete;

    std::string Take() { return output_.Take(); }

  private:
    std::int32_t saved_;
    OutputCapture output_;
};

}  // namespace testsupport
