#include "client/world/terrain/MatrixProduct.h"

tagQN_4DMATRIX& MultiplyMatrix4(const tagQN_4DMATRIX& a, tagQN_4DMATRIX& out, const tagQN_4DMATRIX& b) {
    out = a * b;
    return out;
}
