#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// scanf over bytes[position, size): the conversions of tagQN_FILE::fscanf. Advances position past what
// was consumed. Answers the conversions stored, or -1 when the input ended before the first one.
int QnScanBytes(const uint8_t* bytes, std::size_t size, std::size_t& position, const char* format,
                va_list args);
