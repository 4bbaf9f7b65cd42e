/*
 * Maintains only the initialized mark; the mutex member lives as long as the object.
 */
#include "chrThread/chrCrtSection.h"

namespace devUZI {

chrCrtSection::chrCrtSection(std::uint32_t) : initialized_(1) {}

chrCrtSection::~chrCrtSection() { Delete(); }

void chrCrtSection::Delete() { initialized_ = 0; }

}  // namespace devUZI
