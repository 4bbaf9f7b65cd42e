#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "qn/file/QnPath.h"

// The bytes of an engine resource named as callers name it: looked up in the slot's folders through the
// block's path manager, read from the block's file system. No value when either is missing or the file
// cannot be read.
std::optional<std::vector<uint8_t>> QnReadResourceFile(QnPathSlot slot, const char16_t* name);
// The bytes of the file at the path, read whole through the block's file manager. No value when there is
// none or the file cannot be opened.
std::optional<std::vector<uint8_t>> QnReadFile(const char16_t* path);
