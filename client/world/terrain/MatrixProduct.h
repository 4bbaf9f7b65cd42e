#pragma once

#include "qn/math/QnMath.h"

// out := a x b of two row-major 4 x 4 matrices (out[i][j] = sum over k of a[i][k] b[k][j]); out may be
// either operand.
tagQN_4DMATRIX& MultiplyMatrix4(const tagQN_4DMATRIX& a, tagQN_4DMATRIX& out, const tagQN_4DMATRIX& b);

// The shadow texture's lookup: clip space to texture space, v pointing down.
inline constexpr tagQN_4DMATRIX kShadowBias{{{0.5f, 0.0f, 0.0f, 0.5f},
                                             {0.0f, -0.5f, 0.0f, 0.5f},
                                             {0.0f, 0.0f, 1.0f, 0.0f},
                                             {0.0f, 0.0f, 0.0f, 1.0f}}};

// The inverse of an affine matrix (bottom row exactly 0, 0, 0, 1), its 3 x 3 block by cofactors; the
// matrix itself when it is not affine or not invertible.
tagQN_4DMATRIX ShadowAffineInverse(const tagQN_4DMATRIX& v);
