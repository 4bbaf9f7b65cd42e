#pragma once

#include <memory>
#include <string>

#include "chrMisc/chrScrambleTable.h"

namespace testsupport {

// The folder of the files the programs ship with (the repository's data/).
std::string ShippedDataPath(const std::string& name);
// The protocol key of the shipped connection settings, the one the servers expect.
const std::string& ShippedProtocolKey();
// The shipped scramble table.
std::shared_ptr<const devUZI::chrScrambleTable> ShippedScrambleTable();

}  // namespace testsupport
