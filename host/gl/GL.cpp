/*
 * Stands in for a GL context in memory: calls check their arguments, change one shared Context and
 * raise GL errors, and draws are recorded instead of rasterised. DrawArrays copies the state and
 * vertex data in force into a DrawCall and a PendingDraw. The hosttest functions read the record
 * back, and the first read of vertices turns the pending draws into RecordedVertex records.
 * BeginFrame has to start each frame, since draws otherwise pile up to the recording limit and are
 * then only counted as dropped.
 */
#include "gl/GL.h"

#include "gl/GLDeferredPixels.h"
#include "gl/GLRecorder.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace gl {

namespace {

// Deleting a shader only clears alive; its source and compile result stay for programs it is
// attached to.
struct Shader {
    bool alive = false;
    GLenum type = 0;
    std::string source;
    bool compiled = false;
};

// A uniform's location is its index in the program's list. Values are kept as floats, and the
// single-value setters also fill intValue.
struct Uniform {
    std::string name;
    GLint intValue = 0;
    std::vector<float> floats;
    // False until a value is uploaded; DrawArrays ignores a matrix that was never set.
    bool set = false;
};

struct Program {
    bool alive = false;
    std::vector<GLuint> shaders;
    bool linked = false;
    // Both sources are copied at a successful link, so giving a shader new source later does not
    // change what the program reports.
    std::string vertexSource;
    std::string fragmentSource;
    std::vector<std::pair<std::string, GLuint>> attributes;
    std::vector<Uniform> uniforms;
    // The index of u_MVPMatrix in uniforms, or -1; found at link time so that a draw need not
    // search by name.
    GLint mvpLocation = -1;
};

struct Texture {
    bool alive = false;
    GLsizei width = 0;
    GLsizei height = 0;
    // RGBA bytes as uploaded, rows in upload order; empty when none were given.
    std::vector<unsigned char> pixels;
    // Produces the pixels of a deferred upload when they are first read.
    std::function<std::vector<unsigned char>()> pendingPixels;
};

// Describes an array in the caller's memory. The pointer is only stored here and is read by
// DrawArrays, so the data has to be valid at the draw, not just when the pointer is set.
struct AttribArray {
    bool enabled = false;
    GLint size = 4;
    GLenum type = kFloat;
    bool normalized = false;
    GLsizei stride = 0;
    const void* pointer = nullptr;
};

// The attributes the recorder reads into a RecordedVertex: attribute index,
// the components it takes at most, and the first field they go to.
struct RecordedSource {
    int attrib;
    int wanted;
    size_t offset;
};
// The second row sends up to four components of attribute 1 to r and the fields after it.
// Components are written as consecutive floats from the offset, so the fields of a group must stay
// adjacent floats in RecordedVertex.
constexpr RecordedSource kRecordedSources[] = {
    {0, 3, offsetof(hosttest::RecordedVertex, px)},
    {1, 4, offsetof(hosttest::RecordedVertex, r)},
    {2, 2, offsetof(hosttest::RecordedVertex, u)},
    {3, 2, offsetof(hosttest::RecordedVertex, mu)},
};
constexpr int kRecordedSourceCount = sizeof kRecordedSources / sizeof kRecordedSources[0];

// A recorded draw whose RecordedVertex records are not made yet: the
// components it read from each enabled array, copied tightly packed into the
// frame's attribute bytes, and the matrix in force. Most frames are never
// read, so a draw only copies its arrays, and the records (with the matrix
// applied) are made the first time the frame's vertices are read.
struct PendingDraw {
    struct Attrib {
        bool enabled = false;
        GLenum type = kFloat;
        bool normalized = false;
        int components = 0;
        // An offset rather than a pointer, because attribBytes may move as later draws append to
        // it.
        size_t offset = 0;  // in Context::attribBytes
    };
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    // Indexed by the row in kRecordedSources, not by the attribute index.
    Attrib attribs[kRecordedSourceCount];
    bool hasMvp = false;
    float mvp[16] = {};
};

// Objects are found by position, so a deleted one keeps its slot and its name is not handed out
// again before ResetContext.
struct Context {
    GLenum error = kNoError;
    std::vector<Texture> textures;  // name - 1
    std::vector<Shader> shaders;    // name - 1
    std::vector<Program> programs;  // name - 1
    GLenum activeUnit = kTexture0;
    GLuint bound[kMaxTextureUnits] = {0, 0};
    AttribArray attribs[kMaxVertexAttribs];
    GLuint currentProgram = 0;
    bool blend = false;
    bool scissor = false;
    bool depth = false;
    GLenum blendSource = kOne;
    GLenum blendDestination = kZero;
    GLint scissorBox[4] = {0, 0, 0, 0};
    float lineWidth = 1;
    std::vector<hosttest::DrawCall> draws;
    // The frame's vertex store: the records made so far, then the draws
    // still pending; vertexCount counts both.
    std::vector<hosttest::RecordedVertex> vertices;
    std::vector<PendingDraw> pending;
    std::vector<unsigned char> attribBytes;
    // Runs ahead of vertices.size() while draws are pending, which gives each new draw its first
    // vertex before any record exists.
    size_t vertexCount = 0;
    size_t dropped = 0;
};

Context& ctx() {
    static Context* context = new Context();  // lives for the process, like the GL context
    return *context;
}

// The first error stays until GetError reads it; later ones are lost meanwhile, as in GL.
void setError(GLenum error) {
    Context& c = ctx();
    if (c.error == kNoError) c.error = error;
}

// Null for 0, for names not handed out and for deleted textures. The pointer goes into the vector,
// so it is good only until the next GenTextures; the shader and program lookups below work the
// same way with CreateShader and CreateProgram.
Texture* texture(GLuint name) {
    Context& c = ctx();
    if (name == 0 || name > c.textures.size() || !c.textures[name - 1].alive) return nullptr;
    return &c.textures[name - 1];
}

Shader* shader(GLuint name) {
    Context& c = ctx();
    if (name == 0 || name > c.shaders.size() || !c.shaders[name - 1].alive) return nullptr;
    return &c.shaders[name - 1];
}

Program* program(GLuint name) {
    Context& c = ctx();
    if (name == 0 || name > c.programs.size() || !c.programs[name - 1].alive) return nullptr;
    return &c.programs[name - 1];
}

bool isIdentifierChar(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
}

// Collects the names of "uniform [precision] type name[, name...];" declarations.
void collectUniforms(const std::string& source, std::vector<Uniform>* out) {
    const std::string keyword = "uniform";
    size_t pos = 0;
    while ((pos = source.find(keyword, pos)) != std::string::npos) {
        // The keyword must stand as a word of its own: neither "myuniform" nor "uniforms" starts a
        // declaration.
        bool startsWord = pos == 0 || !isIdentifierChar(source[pos - 1]);
        size_t at = pos + keyword.size();
        // Moves past the keyword before any continue, so the search goes forward even when the
        // match is rejected.
        pos = at;
        if (!startsWord || at >= source.size() || isIdentifierChar(source[at])) continue;
        std::vector<std::string> words;
        std::string word;
        for (; at < source.size() && source[at] != ';'; ++at) {
            char ch = source[at];
            if (isIdentifierChar(ch)) {
                word += ch;
                continue;
            }
            if (!word.empty()) words.push_back(word), word.clear();
            // The inner loop stops on the closing bracket and the outer step passes it, so "vec4
            // u_c[3]" yields just vec4 and u_c.
            if (ch == '[') {  // array size: skip to its end
                while (at < source.size() && source[at] != ']') ++at;
            } else if (ch == ',') {
                words.push_back(",");
            }
        }
        if (!word.empty()) words.push_back(word);
        // The first name follows the type (and its precision); later names follow commas.
        size_t first = 1;
        if (!words.empty() && (words[0] == "lowp" || words[0] == "mediump" || words[0] == "highp")) first = 2;
        // For "uniform mediump vec4 u_a, u_b;" the words are mediump, vec4, u_a, a comma and u_b.
        // With first at 2, u_a is taken as the first name and u_b because a comma stands before
        // it.
        for (size_t i = first; i < words.size(); ++i) {
            bool isName = i == first || (words[i - 1] == ",");
            if (!isName || words[i] == ",") continue;
            // A name declared in both shaders gets one entry, so the two stages share a location
            // and a value.
            bool known = false;
            for (const Uniform& u : *out) known = known || u.name == words[i];
            if (!known) {
                Uniform u;
                u.name = words[i];
                out->push_back(u);
            }
        }
    }
}

// Finds the uniform a setter writes to. Location -1 is ignored without an error, as in GL, so
// callers may pass on the result of a failed lookup; but with no program in use even -1 raises
// kInvalidOperation.
Uniform* currentUniform(GLint location) {
    Program* p = program(ctx().currentProgram);
    if (!p) {
        setError(kInvalidOperation);
        return nullptr;
    }
    if (location == -1) return nullptr;
    if (location < 0 || static_cast<size_t>(location) >= p->uniforms.size()) {
        setError(kInvalidOperation);
        return nullptr;
    }
    return &p->uniforms[location];
}

// VertexAttribPointer lets only unsigned bytes and floats through, so two sizes are enough.
size_t elementSize(GLenum type) {
    return type == kUnsignedByte ? 1 : sizeof(float);
}

bool validMode(GLenum mode) {
    return mode >= kPoints && mode <= kTriangleFan;
}

}  // namespace

GLenum GetError() {
    Context& c = ctx();
    GLenum e = c.error;
    c.error = kNoError;
    return e;
}

void GenTextures(GLsizei count, GLuint* names) {
    if (count < 0) return setError(kInvalidValue);
    Context& c = ctx();
    for (GLsizei i = 0; i < count; ++i) {
        c.textures.push_back(Texture());
        c.textures.back().alive = true;
        // The name is the position plus one: the first texture is 1, which leaves 0 to mean no
        // texture.
        names[i] = static_cast<GLuint>(c.textures.size());
    }
}

void DeleteTextures(GLsizei count, const GLuint* names) {
    if (count < 0) return setError(kInvalidValue);
    Context& c = ctx();
    for (GLsizei i = 0; i < count; ++i) {
        Texture* t = texture(names[i]);
        if (!t) continue;  // unknown names are ignored silently, as GL does
        t->alive = false;
        // Swapping with an empty vector gives the memory back, which clear would not; the slot
        // itself has to stay so that other names keep their positions.
        std::vector<unsigned char>().swap(t->pixels);
        t->pendingPixels = nullptr;
        // A deleted texture is unbound from both units, so later draws record 0 there.
        for (GLuint& b : c.bound)
            if (b == names[i]) b = 0;
    }
}

// The check keeps activeUnit minus kTexture0 a valid index into bound, which BindTexture and
// TexImage2D rely on.
void ActiveTexture(GLenum unit) {
    if (unit < kTexture0 || unit >= kTexture0 + kMaxTextureUnits) return setError(kInvalidEnum);
    ctx().activeUnit = unit;
}

void BindTexture(GLenum target, GLuint name) {
    if (target != kTexture2D) return setError(kInvalidEnum);
    if (name != 0 && !texture(name)) return setError(kInvalidOperation);
    Context& c = ctx();
    c.bound[c.activeUnit - kTexture0] = name;
}

void TexImage2D(GLenum target, GLint, GLenum, GLsizei width, GLsizei height, GLint, GLenum format,
                GLenum type, const void* pixels) {
    if (target != kTexture2D) return setError(kInvalidEnum);
    if (width < 0 || height < 0) return setError(kInvalidValue);
    Context& c = ctx();
    Texture* t = texture(c.bound[c.activeUnit - kTexture0]);
    if (!t) return setError(kInvalidOperation);
    t->width = width;
    t->height = height;
    // Old pixels and a waiting producer go first, so an upload with null pixels or another format
    // leaves the texture with a size and no pixels.
    t->pixels.clear();
    t->pendingPixels = nullptr;
    // Kept for the desktop host's snapshots; the engine uploads 8-bit RGBA only.
    if (pixels && format == kRGBA && type == kUnsignedByte) {
        const auto* bytes = static_cast<const unsigned char*>(pixels);
        t->pixels.assign(bytes, bytes + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    }
}

void EnableVertexAttribArray(GLuint index) {
    if (index >= kMaxVertexAttribs) return setError(kInvalidValue);
    ctx().attribs[index].enabled = true;
}

void DisableVertexAttribArray(GLuint index) {
    if (index >= kMaxVertexAttribs) return setError(kInvalidValue);
    ctx().attribs[index].enabled = false;
}

// A null pointer is accepted here; DrawArrays refuses it if the array is enabled at that time.
void VertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                         const void* pointer) {
    if (index >= kMaxVertexAttribs || size < 1 || size > 4 || stride < 0) return setError(kInvalidValue);
    if (type != kFloat && type != kUnsignedByte) return setError(kInvalidEnum);
    AttribArray& a = ctx().attribs[index];
    a.size = size;
    a.type = type;
    a.normalized = normalized != 0;
    a.stride = stride;
    a.pointer = pointer;
}

void DrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (!validMode(mode)) return setError(kInvalidEnum);
    if (first < 0 || count < 0) return setError(kInvalidValue);
    Context& c = ctx();
    Program* p = program(c.currentProgram);
    // Drawing needs a linked program in use. The checks come before the recording limit, so a
    // wrong call raises its error even when the frame is full.
    if (!p || !p->linked) return setError(kInvalidOperation);
    for (int i = 0; i < kMaxVertexAttribs; ++i)
        if (c.attribs[i].enabled && !c.attribs[i].pointer) return setError(kInvalidOperation);
    if (c.draws.size() >= hosttest::kMaxRecordedDraws) {
        ++c.dropped;
        return;
    }

    hosttest::DrawCall call;
    call.mode = mode;
    call.program = c.currentProgram;
    call.textures[0] = c.bound[0];
    call.textures[1] = c.bound[1];
    call.activeUnit = c.activeUnit;
    // Bit i stands for attribute i: arrays 0 and 2 enabled give 1 + 4 = 5.
    for (int i = 0; i < kMaxVertexAttribs; ++i)
        if (c.attribs[i].enabled) call.enabledAttribs |= 1u << i;
    call.blend = c.blend;
    call.blendSource = c.blendSource;
    call.blendDestination = c.blendDestination;
    call.scissor = c.scissor;
    std::memcpy(call.scissorBox, c.scissorBox, sizeof call.scissorBox);
    call.lineWidth = c.lineWidth;
    // Draws lie one after another in the frame's vertex store: after a first draw of 6 vertices
    // the next one starts at 6.
    call.firstVertex = c.vertexCount;
    call.vertexCount = static_cast<size_t>(count);
    c.vertexCount += call.vertexCount;

    PendingDraw pending;
    pending.firstVertex = call.firstVertex;
    pending.vertexCount = call.vertexCount;
    // The matrix is copied now because the program may get another one before the vertices are
    // read. Without a set value of exactly 16 floats the positions are recorded untransformed.
    if (p->mvpLocation >= 0) {
        const Uniform& u = p->uniforms[p->mvpLocation];
        if (u.set && u.floats.size() == 16) {
            pending.hasMvp = true;
            std::memcpy(pending.mvp, u.floats.data(), sizeof pending.mvp);
        }
    }
    for (int s = 0; s < kRecordedSourceCount; ++s) {
        const AttribArray& a = c.attribs[kRecordedSources[s].attrib];
        if (!a.enabled) continue;
        PendingDraw::Attrib& kept = pending.attribs[s];
        kept.enabled = true;
        kept.type = a.type;
        kept.normalized = a.normalized;
        // Takes the smaller of what the array has and what the record wants: a position array of
        // size 2 keeps two components.
        kept.components = a.size < kRecordedSources[s].wanted ? a.size : kRecordedSources[s].wanted;
        kept.offset = c.attribBytes.size();
        const size_t element = elementSize(a.type);
        // A stride of 0 means tightly packed: two floats a vertex give 8 bytes. The full size
        // counts here, not the kept components, since this steps through the caller's data.
        const size_t stride = a.stride ? static_cast<size_t>(a.stride) : a.size * element;
        const size_t keptBytes = static_cast<size_t>(kept.components) * element;
        const unsigned char* in =
            static_cast<const unsigned char*>(a.pointer) + static_cast<size_t>(first) * stride;
        // When nothing lies between the kept parts the whole range is copied at once. Otherwise
        // each vertex is picked out: three floats from an interleaved array with stride 24 keep 12
        // bytes of every 24.
        if (stride == keptBytes) {
            c.attribBytes.insert(c.attribBytes.end(), in, in + keptBytes * call.vertexCount);
        } else {
            c.attribBytes.resize(kept.offset + keptBytes * call.vertexCount);
            unsigned char* to = c.attribBytes.data() + kept.offset;
            for (GLsizei k = 0; k < count; ++k, in += stride, to += keptBytes) std::memcpy(to, in, keptBytes);
        }
    }
    // The two lists grow together, and a draw refused above adds to neither.
    c.pending.push_back(pending);
    c.draws.push_back(call);
}

void LineWidth(GLfloat width) {
    if (width <= 0) return setError(kInvalidValue);
    ctx().lineWidth = width;
}

namespace {
// Maps a capability to its flag in the Context, or null when it is not tracked. Raising the error
// is left to the callers, because IsCapabilityEnabled must not raise one.
bool* capability(GLenum cap) {
    Context& c = ctx();
    switch (cap) {
        case kBlend:
            return &c.blend;
        case kScissorTest:
            return &c.scissor;
        case kDepthTest:
            return &c.depth;
        default:
            return nullptr;
    }
}
}  // namespace

void Enable(GLenum cap) {
    bool* flag = capability(cap);
    if (!flag) return setError(kInvalidEnum);
    *flag = true;
}

void Disable(GLenum cap) {
    bool* flag = capability(cap);
    if (!flag) return setError(kInvalidEnum);
    *flag = false;
}

GLboolean IsEnabled(GLenum cap) {
    bool* flag = capability(cap);
    if (!flag) {
        setError(kInvalidEnum);
        return 0;
    }
    return *flag ? 1 : 0;
}

void BlendFunc(GLenum source, GLenum destination) {
    if (source < kZero || source > kOneMinusDstColor || destination < kZero ||
        destination > kOneMinusDstColor)
        return setError(kInvalidEnum);
    ctx().blendSource = source;
    ctx().blendDestination = destination;
}

void Scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (width < 0 || height < 0) return setError(kInvalidValue);
    GLint* box = ctx().scissorBox;
    box[0] = x;
    box[1] = y;
    box[2] = width;
    box[3] = height;
}

// Checks the size and keeps nothing, so recorded positions do not depend on the viewport.
void Viewport(GLint, GLint, GLsizei width, GLsizei height) {
    if (width < 0 || height < 0) setError(kInvalidValue);
}

// Nothing is rasterised, so there is nothing to clear; in particular the recorded draws stay, as
// emptying them is the job of BeginFrame.
void ClearColor(GLfloat, GLfloat, GLfloat, GLfloat) {}
void Clear(GLenum) {}

GLuint CreateShader(GLenum type) {
    if (type != kVertexShader && type != kFragmentShader) {
        setError(kInvalidEnum);
        return 0;
    }
    Context& c = ctx();
    c.shaders.push_back(Shader());
    c.shaders.back().alive = true;
    c.shaders.back().type = type;
    // Shaders and programs are numbered separately here, so a shader and a program may both have
    // the name 1.
    return static_cast<GLuint>(c.shaders.size());
}

void ShaderSource(GLuint name, GLsizei count, const char* const* sources, const GLint* lengths) {
    Shader* s = shader(name);
    if (!s) return setError(kInvalidValue);
    if (count < 0) return setError(kInvalidValue);
    // Replaces the earlier source. The compile result is left as it was until CompileShader runs
    // again.
    s->source.clear();
    for (GLsizei i = 0; i < count; ++i) {
        if (!sources[i]) continue;
        // A missing or negative length means the string ends at its terminating zero.
        if (lengths && lengths[i] >= 0)
            s->source.append(sources[i], static_cast<size_t>(lengths[i]));
        else
            s->source.append(sources[i]);
    }
}

void CompileShader(GLuint name) {
    Shader* s = shader(name);
    if (!s) return setError(kInvalidValue);
    // No GLSL is parsed: source that contains "main" counts as compiled, and an empty source
    // fails.
    s->compiled = s->source.find("main") != std::string::npos;
}

void GetShaderiv(GLuint name, GLenum what, GLint* value) {
    Shader* s = shader(name);
    if (!s) return setError(kInvalidValue);
    if (what != kCompileStatus) return setError(kInvalidEnum);
    *value = s->compiled ? 1 : 0;
}

// The name stops working for new calls at once, while LinkProgram still reaches the slot through
// programs that have the shader attached.
void DeleteShader(GLuint name) {
    Shader* s = shader(name);
    if (s) s->alive = false;
}

GLuint CreateProgram() {
    Context& c = ctx();
    c.programs.push_back(Program());
    c.programs.back().alive = true;
    return static_cast<GLuint>(c.programs.size());
}

void AttachShader(GLuint programName, GLuint shaderName) {
    Program* p = program(programName);
    if (!p || !shader(shaderName)) return setError(kInvalidValue);
    for (GLuint s : p->shaders)
        if (s == shaderName) return setError(kInvalidOperation);
    p->shaders.push_back(shaderName);
}

// Binding a name again replaces its index instead of adding a second entry. GetAttribLocation and
// the Program report read this list directly.
void BindAttribLocation(GLuint programName, GLuint index, const char* name) {
    Program* p = program(programName);
    if (!p || !name || index >= kMaxVertexAttribs) return setError(kInvalidValue);
    for (auto& a : p->attributes)
        if (a.first == name) {
            a.second = index;
            return;
        }
    p->attributes.emplace_back(name, index);
}

void LinkProgram(GLuint programName) {
    Program* p = program(programName);
    if (!p) return setError(kInvalidValue);
    const Shader* vertex = nullptr;
    const Shader* fragment = nullptr;
    // If several shaders of one type are attached, the last one attached is used.
    for (GLuint name : p->shaders) {
        // A deleted shader stays usable while attached, as in GL.
        const Shader& s = ctx().shaders[name - 1];
        if (s.type == kVertexShader) vertex = &s;
        if (s.type == kFragmentShader) fragment = &s;
    }
    p->linked = vertex && fragment && vertex->compiled && fragment->compiled;
    // Linking again drops the uniforms and their values even when it fails, so locations have to
    // be looked up and values set anew afterwards.
    p->uniforms.clear();
    p->mvpLocation = -1;
    if (!p->linked) return;
    p->vertexSource = vertex->source;
    p->fragmentSource = fragment->source;
    // The vertex shader's uniforms come first: with u_MVPMatrix there and one sampler in the
    // fragment shader, the locations are 0 and 1.
    collectUniforms(p->vertexSource, &p->uniforms);
    collectUniforms(p->fragmentSource, &p->uniforms);
    for (size_t i = 0; i < p->uniforms.size(); ++i)
        if (p->uniforms[i].name == "u_MVPMatrix") p->mvpLocation = static_cast<GLint>(i);
}

void GetProgramiv(GLuint programName, GLenum what, GLint* value) {
    Program* p = program(programName);
    if (!p) return setError(kInvalidValue);
    if (what != kLinkStatus) return setError(kInvalidEnum);
    *value = p->linked ? 1 : 0;
}

// Name 0 leaves no program in use, after which DrawArrays and the uniform setters raise
// kInvalidOperation.
void UseProgram(GLuint programName) {
    if (programName != 0) {
        Program* p = program(programName);
        if (!p) return setError(kInvalidValue);
        if (!p->linked) return setError(kInvalidOperation);
    }
    ctx().currentProgram = programName;
}

void DeleteProgram(GLuint programName) {
    Program* p = program(programName);
    if (!p) return;
    p->alive = false;
    // The program in use is dropped right away, so draws fail until another one is chosen.
    if (ctx().currentProgram == programName) ctx().currentProgram = 0;
}

GLint GetUniformLocation(GLuint programName, const char* name) {
    Program* p = program(programName);
    if (!p || !p->linked) {
        setError(kInvalidOperation);
        return -1;
    }
    if (!name) return -1;
    for (size_t i = 0; i < p->uniforms.size(); ++i)
        if (p->uniforms[i].name == name) return static_cast<GLint>(i);
    return -1;
}

// Knows only names given to BindAttribLocation; the shader source is not searched, so an attribute
// that was not bound gives -1.
GLint GetAttribLocation(GLuint programName, const char* name) {
    Program* p = program(programName);
    if (!p || !p->linked) {
        setError(kInvalidOperation);
        return -1;
    }
    if (!name) return -1;
    for (const auto& a : p->attributes)
        if (a.first == name) return static_cast<GLint>(a.second);
    return -1;
}

void Uniform1i(GLint location, GLint value) {
    Uniform* u = currentUniform(location);
    if (!u) return;
    u->intValue = value;
    // The value is stored in both forms, so UniformInt and UniformFloats each see it.
    u->floats.assign(1, static_cast<float>(value));
    u->set = true;
}

void Uniform1f(GLint location, GLfloat value) {
    Uniform* u = currentUniform(location);
    if (!u) return;
    // The integer form drops the fraction: 2.7 is kept as 2.
    u->intValue = static_cast<GLint>(value);
    u->floats.assign(1, value);
    u->set = true;
}

void Uniform4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    Uniform* u = currentUniform(location);
    if (!u) return;
    // intValue is left alone, so UniformInt does not reflect a vector or matrix upload.
    u->floats.assign({x, y, z, w});
    u->set = true;
}

void UniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value) {
    if (transpose || count < 0) return setError(kInvalidValue);
    Uniform* u = currentUniform(location);
    // A count of 0 keeps the previous value. A count of 2 stores 32 floats, which DrawArrays does
    // not take as a matrix.
    if (!u || count == 0) return;
    // Assign keeps the capacity: a per-draw matrix upload does not allocate.
    u->floats.assign(value, value + 16 * static_cast<size_t>(count));
    u->set = true;
}

// Works on the named texture, whatever is bound. Call it after TexImage2D has set the size: a
// later upload discards the producer, and its result is checked against that size.
void DeferTexturePixels(GLuint name, std::function<std::vector<unsigned char>()> pixels) {
    Texture* t = texture(name);
    if (!t) return setError(kInvalidOperation);
    t->pixels.clear();
    t->pendingPixels = std::move(pixels);
}

namespace {

// Makes the RecordedVertex records of the pending draws: each field from its
// array's kept components (arrays that were not enabled leave theirs at 0),
// and the window position through the draw's matrix.
void recordPendingVertices() {
    Context& c = ctx();
    if (c.pending.empty()) return;
    // Records made earlier in the frame are kept and the new ones start with their defaults.
    // Growing may move the store, so pointers taken before further draws are no longer good.
    c.vertices.resize(c.vertexCount);
    for (const PendingDraw& draw : c.pending) {
        hosttest::RecordedVertex* out = c.vertices.data() + draw.firstVertex;
        const size_t count = draw.vertexCount;
        for (int s = 0; s < kRecordedSourceCount; ++s) {
            const PendingDraw::Attrib& a = draw.attribs[s];
            if (!a.enabled) continue;
            const int n = a.components;
            // The kept bytes are packed, so the step is just the kept components: three floats
            // make 12 bytes, whatever stride the caller's array had.
            const size_t stride = static_cast<size_t>(n) * elementSize(a.type);
            const unsigned char* in = c.attribBytes.data() + a.offset;
            for (size_t k = 0; k < count; ++k, in += stride) {
                float* field = reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(out + k) +
                                                        kRecordedSources[s].offset);
                // Floats are copied as they are, while bytes are converted: 51 becomes 0.2 when
                // normalized and 51.0 when not.
                if (a.type == kFloat)
                    std::memcpy(field, in, stride);
                else
                    for (int i = 0; i < n; ++i) field[i] = a.normalized ? in[i] / 255.0f : in[i];
            }
        }
        const float* mvp = draw.hasMvp ? draw.mvp : nullptr;
        // Runs after the attributes are filled in, as it reads px, py and pz. With m0 = 2, m12 =
        // -1 and the other terms of x at 0, a px of 3 gives x = 5; px itself stays as uploaded.
        for (size_t k = 0; k < count; ++k) {
            hosttest::RecordedVertex& v = out[k];
            if (mvp) {
                // Column-major: x' = m0 x + m4 y + m8 z + m12 (w = 1).
                v.x = mvp[0] * v.px + mvp[4] * v.py + mvp[8] * v.pz + mvp[12];
                v.y = mvp[1] * v.px + mvp[5] * v.py + mvp[9] * v.pz + mvp[13];
            } else {
                v.x = v.px;
                v.y = v.py;
            }
        }
    }
    // Both go together, because the offsets in the pending draws point into these bytes.
    c.pending.clear();
    c.attribBytes.clear();
}

}  // namespace

namespace hosttest {

// Empties only the record of draws; textures, programs, bindings and other state carry over.
// DrawCalls and vertex pointers from the last frame must not be used after it.
void BeginFrame() {
    Context& c = ctx();
    c.draws.clear();
    c.vertices.clear();
    c.pending.clear();
    c.attribBytes.clear();
    c.vertexCount = 0;
    c.dropped = 0;
}

const std::vector<DrawCall>& DrawCalls() {
    return ctx().draws;
}
size_t DroppedDrawCalls() {
    return ctx().dropped;
}

// The call must belong to the current frame, as its firstVertex is a position in this frame's
// store. The pointer is good until more draws are recorded and read, or the next BeginFrame.
const RecordedVertex* Vertices(const DrawCall& call) {
    recordPendingVertices();
    return ctx().vertices.data() + call.firstVertex;
}

const RecordedVertex& Corner(const DrawCall& call, size_t i) {
    static const RecordedVertex none;
    // An index past the end gives a shared default record instead of reading into the next draw's
    // vertices.
    if (i >= call.vertexCount) return none;
    recordPendingVertices();
    return ctx().vertices[call.firstVertex + i];
}

// Unlike IsEnabled, an unknown capability gives false and leaves the GL error alone, so looking at
// the state does not change it.
bool IsCapabilityEnabled(GLenum cap) {
    bool* flag = capability(cap);
    return flag && *flag;
}

std::vector<GLint> ScissorBox() {
    const GLint* b = ctx().scissorBox;
    return {b[0], b[1], b[2], b[3]};
}

std::pair<GLenum, GLenum> BlendFunction() {
    return {ctx().blendSource, ctx().blendDestination};
}
GLenum ActiveTextureUnit() {
    return ctx().activeUnit;
}
GLuint BoundTexture(int unit) {
    // Units count from 0 here, not from kTexture0.
    if (unit < 0 || unit >= kMaxTextureUnits) return 0;
    return ctx().bound[unit];
}
GLuint CurrentProgram() {
    return ctx().currentProgram;
}
bool IsAttribArrayEnabled(GLuint index) {
    return index < kMaxVertexAttribs && ctx().attribs[index].enabled;
}

size_t LiveTextureCount() {
    size_t n = 0;
    for (const Texture& t : ctx().textures) n += t.alive ? 1 : 0;
    return n;
}

bool TextureExists(GLuint name) {
    return texture(name) != nullptr;
}

std::pair<GLsizei, GLsizei> TextureSize(GLuint name) {
    Texture* t = texture(name);
    if (!t) return {0, 0};
    return {t->width, t->height};
}

const unsigned char* TexturePixels(GLuint name) {
    Texture* t = texture(name);
    if (t && t->pendingPixels) {
        // The producer is taken out before it runs, so it runs at most once. If its result is not
        // width times height times 4 bytes (24 for a 2 by 3 texture) it is thrown away, and later
        // calls return null without trying again.
        std::function<std::vector<unsigned char>()> produce = std::move(t->pendingPixels);
        t->pendingPixels = nullptr;
        std::vector<unsigned char> pixels = produce();
        if (pixels.size() == static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
            t->pixels = std::move(pixels);
    }
    if (!t || t->pixels.empty()) return nullptr;
    return t->pixels.data();
}

ProgramInfo Program(GLuint name) {
    ProgramInfo info;
    // The gl:: is needed because this function's own name hides the struct inside hosttest.
    gl::Program* p = program(name);
    if (!p) return info;
    info.exists = true;
    info.linked = p->linked;
    info.vertexSource = p->vertexSource;
    info.fragmentSource = p->fragmentSource;
    info.attributes = p->attributes;
    return info;
}

size_t LiveProgramCount() {
    size_t n = 0;
    for (const gl::Program& p : ctx().programs) n += p.alive ? 1 : 0;
    return n;
}

// Gives 0 for an unknown program or uniform as well as for one that was not set, so 0 alone does
// not prove an upload.
GLint UniformInt(GLuint name, const std::string& uniform) {
    gl::Program* p = program(name);
    if (!p) return 0;
    for (const Uniform& u : p->uniforms)
        if (u.name == uniform) return u.intValue;
    return 0;
}

std::vector<float> UniformFloats(GLuint name, const std::string& uniform) {
    gl::Program* p = program(name);
    if (!p) return {};
    for (const Uniform& u : p->uniforms)
        if (u.name == uniform) return u.floats;
    return {};
}

void ResetContext() {
    // Assigns over the existing Context, so names start again at 1 and names, references and
    // vertex pointers from before are no longer valid.
    ctx() = Context();
}

}  // namespace hosttest

}  // namespace gl
