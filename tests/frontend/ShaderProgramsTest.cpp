// Every shader program of the window compiles and links on both targets:
// OpenGL 3.3 core (the desktop) and OpenGL ES 3.0 (what WebGL2 is), each in a
// real context on SDL's offscreen driver, and the ES texts pass the reference
// GLSL compiler (glslangValidator) as well. Both renderers set themselves up
// on either target without a GL error.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "frontend/GlProgram.h"
#include "frontend/Renderer3D.h"
#include "frontend/ShaderFiles.h"
#include "frontend/ShaderPrograms.h"
#include "frontend/UiRenderer.h"
#include "frontend/Window.h"

namespace zp {
namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    bool es;
};

class ShaderProgramsTest : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Window::Settings settings;
        settings.width = 64;
        settings.height = 36;
        settings.vsync = false;
        settings.needVisibleDisplay = false;
        settings.es = GetParam().es;
        std::string error;
        window_ = Window::Open(settings, error);
        // No context at all is a failure: CI draws on the offscreen driver.
        ASSERT_TRUE(window_) << error;
    }

    std::unique_ptr<Window> window_;
};

TEST_P(ShaderProgramsTest, EveryProgramCompilesAndLinks) {
    for (const ProgramSource& source : ProgramSources()) {
        GlProgram program;
        std::string error;
        EXPECT_TRUE(BuildProgram(source.name, program, error)) << error;
        EXPECT_NE(program.id(), 0u) << source.name;
    }
}

TEST_P(ShaderProgramsTest, BothRenderersSetThemselvesUp) {
    std::string error;
    Renderer3D world;
    EXPECT_TRUE(world.Init(error)) << error;
    UiRenderer ui;
    EXPECT_TRUE(ui.Init(error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Targets, ShaderProgramsTest,
                         ::testing::Values(Target{"Desktop", false}, Target{"OpenGLES", true}),
                         [](const ::testing::TestParamInfo<Target>& info) { return info.param.name; });

TEST(ShaderSources, ProgramsNameOnlyShaderFilesThereAreAndEveryFileIsUsed) {
    std::set<std::string_view> used;
    for (const ProgramSource& source : ProgramSources()) {
        for (std::string_view file : {source.vertex, source.fragment}) {
            EXPECT_FALSE(ShaderText(file).empty()) << source.name << " names " << file;
            used.insert(file);
        }
    }
    for (const ShaderFile& file : ShaderFiles()) EXPECT_TRUE(used.count(file.name)) << file.name << " is unused";
    GlProgram program;
    std::string error;
    EXPECT_FALSE(BuildProgram("no such program", program, error));
    EXPECT_NE(error.find("no such program"), std::string::npos) << error;
}

TEST(ShaderSources, TheFirstLinesNameEachTargetsLanguage) {
    const ProgramSource& shadow = *FindProgramSource("round shadow");
    const std::string desktop = StageText(shadow, shadow.fragment, false);
    const std::string es = StageText(shadow, shadow.fragment, true);
    EXPECT_EQ(desktop.rfind("#version 330 core\n#define ROUND 1\n", 0), 0u) << desktop.substr(0, 80);
    EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;\n", 0), 0u) << es.substr(0, 80);
    EXPECT_NE(es.find("#define ROUND 1\n"), std::string::npos);
    // The file itself names no version: the prologue is the only one.
    for (const ShaderFile& file : ShaderFiles()) {
        EXPECT_EQ(file.text.find("#version"), std::string_view::npos) << file.name;
    }
}

// The browser's compiler is not this machine's driver: glslangValidator, the
// reference compiler, checks the ES texts against the ES 3.00 language itself.
TEST(ShaderSources, TheOpenGLESTextsPassTheReferenceCompiler) {
    ASSERT_EQ(std::system("command -v glslangValidator > /dev/null 2>&1"), 0)
        << "glslangValidator is missing (scripts/install-deps.sh installs glslang-tools)";
    std::random_device random;
    const fs::path dir = fs::temp_directory_path() / ("zpost-glsl-" + std::to_string(random()));
    fs::create_directories(dir);
    for (const ProgramSource& source : ProgramSources()) {
        std::string stages;
        for (std::string_view file : {source.vertex, source.fragment}) {
            // The stage comes from the file's ending; one folder per program keeps the names apart.
            const fs::path programDir = dir / std::to_string(std::hash<std::string_view>{}(source.name));
            fs::create_directories(programDir);
            const fs::path path = programDir / std::string(file);
            std::ofstream(path) << StageText(source, file, true);
            stages += " '" + path.string() + "'";
        }
        const fs::path log = dir / "log.txt";
        // Both stages at once with -l: the varyings are linked as well.
        const std::string command = "glslangValidator -l" + stages + " > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream words;
        words << in.rdbuf();
        EXPECT_EQ(status, 0) << source.name << ":\n" << words.str();
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace zp
