/*
 * Defines the one settings block and the pointer that leads to it.
 */
#include "qn/QnGlobal.h"

namespace {
tagQN_GLOBAL g_block;
}

namespace QN {
tagQN_GLOBAL* g_pGlobal = &g_block;
}
