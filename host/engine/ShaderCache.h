// The engine's built-in shader programs by key. The cache holds one reference
// to each program; programs handed out are not owned by the caller.
// Main thread only.
#pragma once

#include "engine/GLProgram.h"

#include <string>
#include <vector>

namespace engine {

// Position, colour and texture coordinates: the colour times the texel.
constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
// Position and colour only, with the point size in "u_pointSize": the
// program of the drawing primitives (engine/DrawPrimitives.h).
constexpr const char* kShaderPositionColor = "ShaderPositionColor";

class ShaderCache {
public:
    // Builds the built-in programs on first use.
    static ShaderCache* getInstance();

    // Null for an unknown key.
    GLProgram* programForKey(const std::string& key) const;
    // Replaces (and releases) any program under the key; the cache retains it.
    void addProgram(GLProgram* program, const std::string& key);
    // Builds the built-in programs again (after the GL context was reset).
    void reloadDefaultShaders();

    // The sources of the built-in program, for code that builds a variant.
    static const char* positionTextureColorVertexSource();
    static const char* positionTextureColorFragmentSource();

private:
    ShaderCache();
    struct Entry {
        std::string key;
        GLProgram* program;
    };
    std::vector<Entry> m_programs;
};

}  // namespace engine
