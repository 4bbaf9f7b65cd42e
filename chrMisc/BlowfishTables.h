/*
 * Declares the initial Blowfish subkeys and S-boxes from which key schedules start.
 */
#pragma once
#include <array>
#include <cstdint>

namespace devUZI::blowfish_tables {

extern const std::array<std::uint32_t, 18> kInitialP;
extern const std::array<std::array<std::uint32_t, 256>, 4> kInitialS;

}  // namespace devUZI::blowfish_tables
