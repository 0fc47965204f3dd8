#pragma once

// Every shader program the window links: which two shader files, with which
// lines defined, under one name. The same files serve OpenGL 3.3 core and
// OpenGL ES 3.0 (WebGL2); only the first lines differ (ShaderPrologue).

#include <string>
#include <string_view>
#include <vector>

namespace zp {

class GlProgram;

struct ProgramSource {
    std::string_view name;      // "mesh", "round shadow"
    std::string_view vertex;    // a file in src/frontend/shaders
    std::string_view fragment;
    std::string_view defines;   // lines put after the prologue, "#define ROUND 1\n"
};

const std::vector<ProgramSource>& ProgramSources();

// The named program's source, or nothing (a mistyped name is a programmer's
// mistake, reported by BuildProgram).
const ProgramSource* FindProgramSource(std::string_view name);

// The lines every shader begins with: the language version of the target and,
// for OpenGL ES, the precision of floats, integers and samplers.
std::string ShaderPrologue(bool es);

// The complete text of one stage of `source` for the target.
std::string StageText(const ProgramSource& source, std::string_view file, bool es);

// Compiles and links the named program for the current context (ES or not,
// as it is). False with `error` naming the program, the file and the
// compiler's words.
bool BuildProgram(std::string_view name, GlProgram& program, std::string& error);

}  // namespace zp
