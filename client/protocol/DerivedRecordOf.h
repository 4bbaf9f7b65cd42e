#pragma once

#include "client/protocol/MessageRecord.h"

template <class R, class Base>
using DerivedRecordOf = RecordOf<R, Base>;
