/*
 * Keeps one stack of 4x4 matrices for model-view and one for projection, and applies each
 * transform to the top of whichever stack the current mode selects. Transforms multiply on the
 * right, so the one issued last acts on a point first. A push duplicates the top and a pop drops
 * it, which brings back the matrix as it was before the push. Each stack is created with one
 * matrix and a pop refuses to remove the last, so the other functions read the top without
 * checking for an empty stack. The state is shared by the whole process and has no lock.
 */
#include "engine/MatrixStack.h"

#include "engine/Log.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

struct Stacks {
    std::vector<Mat4> modelView{Mat4::identity()};
    std::vector<Mat4> projection{Mat4::identity()};
    MatrixMode mode = MatrixMode::ModelView;
    // Lets the model-view-projection product skip the multiply in the usual case.
    bool projectionIsIdentity = true;
    // Room reserved up front lets ordinary nesting grow without moving the matrices; deeper
    // nesting still works, as the vectors then reallocate.
    Stacks() {
        modelView.reserve(64);
        projection.reserve(8);
    }
};

Stacks& stacks() {
    static Stacks* s = new Stacks();  // lives for the process
    return *s;
}

std::vector<Mat4>& current() {
    Stacks& s = stacks();
    return s.mode == MatrixMode::ModelView ? s.modelView : s.projection;
}

// The comparison is exact: a matrix that is off by rounding alone, say after a turn and its
// reverse, does not count as the identity.
bool isIdentity(const Mat4& m) {
    const Mat4 id = Mat4::identity();
    for (int i = 0; i < 16; ++i)
        if (m.m[i] != id.m[i]) return false;
    return true;
}

// Called after every change of the current stack.
void changed() {
    Stacks& s = stacks();
    if (s.mode == MatrixMode::Projection) s.projectionIsIdentity = isIdentity(s.projection.back());
}

}  // namespace

Mat4 Mat4::identity() {
    Mat4 r{};
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
}

// Element (row, col) lies at m[col * 4 + row], so the product takes a row of this matrix against a
// column of the other. The result is built apart from both operands, so a matrix may be multiplied
// by itself.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

void matrixMode(MatrixMode mode) {
    stacks().mode = mode;
}

void pushMatrix() {
    std::vector<Mat4>& s = current();
    s.push_back(s.back());
}

void popMatrix() {
    std::vector<Mat4>& s = current();
    if (s.size() <= 1) {
        log("[MatrixStack] pop without a matching push ignored");
        return;
    }
    s.pop_back();
    changed();
}

void loadIdentity() {
    current().back() = Mat4::identity();
}
void loadMatrix(const Mat4& matrix) {
    current().back() = matrix;
}
void multMatrix(const Mat4& matrix) {
    current().back() = current().back() * matrix;
}

// The offset is measured along the axes as already transformed: after scale(2, 2, 1) on the
// identity, translate(10, 0, 0) adds 2 * 10 and m[12] becomes 20.
void translate(float x, float y, float z) {
    // Only the last column changes: cheaper than a full multiply on the hot path.
    float* m = current().back().m;
    m[12] += m[0] * x + m[4] * y + m[8] * z;
    m[13] += m[1] * x + m[5] * y + m[9] * z;
    m[14] += m[2] * x + m[6] * y + m[10] * z;
    m[15] += m[3] * x + m[7] * y + m[11] * z;
    changed();
}

void rotate(float degrees, float x, float y, float z) {
    if (x == 0 && y == 0 && z > 0) {
        // About z, the drawing's usual turn: only the first two columns change.
        if (degrees == 0) return;
        float radians = degrees * 3.14159265358979f / 180.0f;
        float c = std::cos(radians), s = std::sin(radians);
        float* m = current().back().m;
        for (int i = 0; i < 4; ++i) {
            // Both old values are read before either is written, as each new column mixes the two.
            // For 90 degrees on the identity, c is about 0 and s is 1, so the first column becomes
            // about (0, 1) and the second about (-1, 0).
            float a = m[i], b = m[4 + i];
            m[i] = a * c + b * s;
            m[4 + i] = b * c - a * s;
        }
        changed();
        return;
    }
    float length = std::sqrt(x * x + y * y + z * z);
    // An axis of length zero has no direction, so the matrix stays as it is and the divisions
    // below never see a zero.
    if (length == 0 || degrees == 0) return;
    x /= length;
    y /= length;
    z /= length;
    float radians = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
    Mat4 r = Mat4::identity();
    r.m[0] = t * x * x + c;
    r.m[1] = t * x * y + s * z;
    r.m[2] = t * x * z - s * y;
    r.m[4] = t * x * y - s * z;
    r.m[5] = t * y * y + c;
    r.m[6] = t * y * z + s * x;
    r.m[8] = t * x * z + s * y;
    r.m[9] = t * y * z - s * x;
    r.m[10] = t * z * z + c;
    multMatrix(r);
}

void scale(float x, float y, float z) {
    float* m = current().back().m;
    for (int i = 0; i < 4; ++i) {
        m[i] *= x;
        m[4 + i] *= y;
        m[8 + i] *= z;
    }
    changed();
}

Mat4 getMatrix(MatrixMode mode) {
    Stacks& s = stacks();
    return mode == MatrixMode::ModelView ? s.modelView.back() : s.projection.back();
}

int matrixDepth(MatrixMode mode) {
    Stacks& s = stacks();
    return static_cast<int>(mode == MatrixMode::ModelView ? s.modelView.size() : s.projection.size());
}

void getMVPMatrix(Mat4* out) {
    Stacks& s = stacks();
    if (s.projectionIsIdentity)
        *out = s.modelView.back();
    else
        *out = s.projection.back() * s.modelView.back();
}

void resetMatrixStacks() {
    Stacks& s = stacks();
    s.projectionIsIdentity = true;
    s.modelView.assign(1, Mat4::identity());
    s.projection.assign(1, Mat4::identity());
    s.mode = MatrixMode::ModelView;
}

}  // namespace engine
