/*
 * Puts both turns on the matrix first, so the sprite's own transform happens inside them.
 */
#include "lobby/RotateObject.h"

#include "engine/MatrixStack.h"

namespace kestova {

void RotateObject::PreDraw() {
    engine::rotate(m_xRotation, 1, 0, 0);
    engine::rotate(m_yRotation, 0, 1, 0);
    ZBRBasicObject::PreDraw();
}

void RotateObject::Draw() {
    ZBRBasicObject::Draw();
}

}  // namespace kestova
