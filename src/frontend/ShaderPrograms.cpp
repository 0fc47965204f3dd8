/*
 * Holds the table of shader programs and turns an entry of it into a linked program. BuildProgram
 * looks the name up, checks that both shader files have text, has StageText put each stage
 * together and passes the two to GlProgram. The table is built on first use and stays unchanged,
 * so pointers to its entries remain valid until the program ends.
 */
#include "frontend/ShaderPrograms.h"

#include "frontend/GLApi.h"
#include "frontend/GlProgram.h"
#include "frontend/ShaderFiles.h"

namespace zp {

const std::vector<ProgramSource>& ProgramSources() {
    // Names are the lookup keys and the first match wins, so a repeated name would hide the later
    // entry. Each define needs its own newline, as StageText appends the text as it stands.
    static const std::vector<ProgramSource> programs = {
        {"mesh", "mesh.vert", "mesh.frag", "#define PATTERN 0\n"},
        {"facade mesh", "mesh.vert", "mesh.frag", "#define PATTERN 1\n"},
        {"eyes mesh", "mesh.vert", "mesh.frag", "#define PATTERN 2\n"},
        {"muzzle flash mesh", "mesh.vert", "mesh.frag", "#define PATTERN 3\n"},
        {"surface mesh", "mesh.vert", "mesh.frag", "#define PATTERN 4\n"},
        {"sunlit mesh", "mesh.vert", "mesh.frag", "#define PATTERN 0\n#define SUN_SHADOW 1\n#define POINT_LIGHTS 1\n"},
        {"sunlit facade mesh", "mesh.vert", "mesh.frag", "#define PATTERN 1\n#define SUN_SHADOW 1\n#define POINT_LIGHTS 1\n"},
        {"sunlit eyes mesh", "mesh.vert", "mesh.frag", "#define PATTERN 2\n#define SUN_SHADOW 1\n#define POINT_LIGHTS 1\n"},
        {"sunlit muzzle flash mesh", "mesh.vert", "mesh.frag", "#define PATTERN 3\n#define SUN_SHADOW 1\n#define POINT_LIGHTS 1\n"},
        {"sunlit surface mesh", "mesh.vert", "mesh.frag", "#define PATTERN 4\n#define SUN_SHADOW 1\n#define POINT_LIGHTS 1\n"},
        {"skinned mesh", "skinned.vert", "mesh.frag", "#define PATTERN 0\n"},
        {"sunlit skinned mesh", "skinned.vert", "mesh.frag",
         "#define PATTERN 0\n#define SUN_SHADOW 1\n#define SUN_PER_VERTEX 1\n#define POINT_LIGHTS 1\n"},
        {"depth", "mesh.vert", "depth.frag", ""},
        {"skinned depth", "skinned.vert", "depth.frag", ""},
        {"particle", "particle.vert", "particle.frag", ""},
        {"shadow", "shadow.vert", "shadow.frag", ""},
        {"round shadow", "shadow.vert", "shadow.frag", "#define ROUND 1\n"},
        {"sky", "sky.vert", "sky.frag", ""},
        {"canvas", "canvas.vert", "canvas.frag", ""},
    };
    return programs;
}

const ProgramSource* FindProgramSource(std::string_view name) {
    for (const ProgramSource& source : ProgramSources()) {
        if (source.name == name) return &source;
    }
    return nullptr;
}

std::string ShaderPrologue(bool es) {
    if (!es) return "#version 330 core\n";
    // `#version` has to come before anything else in the shader. OpenGL ES gives fragment shaders
    // no default float precision, and sampler2D would otherwise be lowp.
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n";
}

std::string StageText(const ProgramSource& source, std::string_view file, bool es) {
    std::string text = ShaderPrologue(es);
    text += source.defines;
    // Compiler messages count lines from here, as in the file.
    text += "#line 1\n";
    text += ShaderText(file);
    return text;
}

bool BuildProgram(std::string_view name, GlProgram& program, std::string& error) {
    const ProgramSource* source = FindProgramSource(name);
    if (!source) {
        error = "no shader program named \"" + std::string(name) + "\"";
        return false;
    }
    for (std::string_view file : {source->vertex, source->fragment}) {
        // ShaderText answers an unknown file with empty text, which would otherwise reach the
        // compiler as a bare prologue with defines.
        if (ShaderText(file).empty()) {
            error = "shader program " + std::string(name) + ": no shader file " + std::string(file);
            return false;
        }
    }
    // Asked once, so that both stages get the same language version.
    const bool es = GlIsEs();
    const std::string vertex = StageText(*source, source->vertex, es);
    const std::string fragment = StageText(*source, source->fragment, es);
    const std::string label = std::string(name) + " (" + std::string(source->vertex) + ", " +
                              std::string(source->fragment) + ")";
    return program.Build(label.c_str(), vertex.c_str(), fragment.c_str(), error);
}

}  // namespace zp
