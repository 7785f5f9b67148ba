// The engine's matrix stacks (model-view and projection) that drawing code
// pushes, transforms and pops around each object. Both start as the identity;
// the projection stays the identity in this stand-in, so model-view
// coordinates are window pixels. Main thread only.
#pragma once

namespace engine {

// Column-major, as GL takes it.
struct Mat4 {
    float m[16];
    static Mat4 identity();
    // this × other.
    Mat4 operator*(const Mat4& other) const;
};

enum class MatrixMode { ModelView, Projection };

void matrixMode(MatrixMode mode);
void pushMatrix();
// Popping the last matrix of a stack is refused (and logged): the stack keeps its base.
void popMatrix();
void loadIdentity();
void loadMatrix(const Mat4& matrix);
void multMatrix(const Mat4& matrix);
void translate(float x, float y, float z);
// Degrees, counter-clockwise about the axis (which need not be normalised).
void rotate(float degrees, float x, float y, float z);
void scale(float x, float y, float z);
Mat4 getMatrix(MatrixMode mode);
// Projection × model-view.
void getMVPMatrix(Mat4* out);
// Depth of the current mode's stack (1 when nothing is pushed).
int matrixDepth(MatrixMode mode);
// Both stacks back to a single identity matrix.
void resetMatrixStacks();

}  // namespace engine
