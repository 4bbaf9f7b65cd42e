#pragma once

#include "tests/support/Bytes.h"

using testsupport::Hex;
using testsupport::Packed;
using testsupport::Prefix;
