/*
 * Keeps a copy of part of the GL state and passes a call on to GL when the copy says something
 * would change. The functions share one State, reached through state(), which applies the default
 * blending on first use, so a GL context must be current by then. The copy holds only while code
 * that changes these settings goes through here; after a context reset invalidateStateCache brings
 * both sides back together.
 */
#include "engine/GLStateCache.h"

namespace engine {

namespace {

struct State {
    bool ready = false;
    gl::GLuint bound[gl::kMaxTextureUnits] = {0, 0};
    gl::GLuint activeUnit = 0;
    unsigned attribs = 0;
    gl::GLuint program = 0;
    gl::GLenum blendSource = gl::kOne;
    gl::GLenum blendDestination = gl::kOneMinusSrcAlpha;
};

State& state() {
    static State s;
    if (!s.ready) {
        s.ready = true;
        gl::Enable(gl::kBlend);
        gl::BlendFunc(s.blendSource, s.blendDestination);
    }
    return s;
}

}  // namespace

void bindTexture2D(gl::GLuint name) {
    bindTexture2DN(0, name);
}

void bindTexture2DN(gl::GLuint unit, gl::GLuint name) {
    if (unit >= static_cast<gl::GLuint>(gl::kMaxTextureUnits)) return;
    State& s = state();
    // The unit is switched even when the texture is already bound there, since callers may rely on
    // it being active.
    if (s.activeUnit != unit) {
        s.activeUnit = unit;
        gl::ActiveTexture(gl::kTexture0 + unit);
    }
    if (s.bound[unit] != name) {
        s.bound[unit] = name;
        gl::BindTexture(gl::kTexture2D, name);
    }
}

void deleteTexture(gl::GLuint name) {
    State& s = state();
    // GL unbinds a deleted texture and may hand out its name again; a stale entry would make the
    // new texture's bind be skipped.
    for (gl::GLuint& b : s.bound)
        if (b == name) b = 0;
    gl::DeleteTextures(1, &name);
}

void enableVertexAttribs(unsigned flags) {
    State& s = state();
    for (gl::GLuint i = 0; i < 3; ++i) {
        unsigned bit = 1u << i;
        bool want = (flags & bit) != 0;
        // Going from flags 7 to 5 touches only array 1, which is disabled.
        if (want == ((s.attribs & bit) != 0)) continue;
        if (want)
            gl::EnableVertexAttribArray(i);
        else
            gl::DisableVertexAttribArray(i);
    }
    s.attribs = flags & kVertexAttribFlag_PosColorTex;
}

void useProgram(gl::GLuint program) {
    State& s = state();
    if (s.program == program) return;
    s.program = program;
    gl::UseProgram(program);
}

void deleteProgram(gl::GLuint program) {
    State& s = state();
    // A later program may get the same name, and useProgram must not take it for the current one.
    if (s.program == program) s.program = 0;
    gl::DeleteProgram(program);
}

void blendFunc(gl::GLenum source, gl::GLenum destination) {
    State& s = state();
    if (s.blendSource == source && s.blendDestination == destination) return;
    s.blendSource = source;
    s.blendDestination = destination;
    if (source == gl::kOne && destination == gl::kZero) {
        gl::Disable(gl::kBlend);
    } else {
        gl::Enable(gl::kBlend);
        gl::BlendFunc(source, destination);
    }
}

void invalidateStateCache() {
    State& s = state();
    s = State();
    // With ready false again, this call turns blending on and sets its default function.
    state();
    gl::ActiveTexture(gl::kTexture0);
    for (gl::GLuint i = 0; i < 3; ++i) gl::DisableVertexAttribArray(i);
}

}  // namespace engine
