/*
 * Fills the table of shader values and keeps the products with the world matrix in step with the
 * camera.
 */
#include "qn/graphics/QnConstants.h"

tagQN_CBSEMS g_CBSems;

void tagQN_CBSEMS::Set(uint32_t k, float x, float y, float z, float w) {
    if (k < kQnCBSemsCount) values[k] = {x, y, z, w};
}

void tagQN_CBSEMS::SetCamera(const tagQN_4DMATRIX& p, const tagQN_4DMATRIX& v, const tagQN_4DMATRIX& inverseV,
                             const tagQN_3DVECTOR& eye, const tagQN_3DVECTOR& direction) {
    projection = p;
    view = v;
    inverseView = inverseV;
    values[QnSemEyePosition] = {eye.x, eye.y, eye.z, 1.0f};
    values[QnSemViewDirection] = {direction.x, direction.y, direction.z, 0.0f};
    // The products still hold the old view and projection, so the current world is set again to
    // rebuild them.
    SetWorld(world);
}

void tagQN_CBSEMS::SetWorld(const tagQN_4DMATRIX& w) {
    world = w;
    worldView = view * world;
    worldViewProjection = projection * worldView;
}
