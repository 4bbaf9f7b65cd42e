#pragma once

#include <cstdint>

// Posts "[%s] は %s に送られました" with the template's name and the name of the target container kind.
void PostItemMovedJournal(std::int32_t sourceKind, std::int32_t targetKind, std::uint32_t templateId);
