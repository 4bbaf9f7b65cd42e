#pragma once

#include "qn/math/QnMath.h"

// out := a x b of two row-major 4 x 4 matrices (out[i][j] = sum over k of a[i][k] b[k][j]); out may be
// either operand.
tagQN_4DMATRIX& MultiplyMatrix4(const tagQN_4DMATRIX& a, tagQN_4DMATRIX& out, const tagQN_4DMATRIX& b);
