# Writes the window's shader files into one C++ source as string literals,
# so that no build of the game reads a shader file at run time.
#   cmake -DOUTPUT=ShaderFiles.cpp -DSHADER_DIR=src/frontend/shaders -P EmbedShaders.cmake
file(GLOB shaders ${SHADER_DIR}/*.vert ${SHADER_DIR}/*.frag)
list(SORT shaders)
set(body "")
foreach(path ${shaders})
  get_filename_component(name ${path} NAME)
  file(READ ${path} text)
  string(FIND "${text}" ")glsl\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${name} holds the literal's closing mark )glsl\"")
  endif()
  string(APPEND body "    {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()
set(source "// Made by cmake/EmbedShaders.cmake from the files in src/frontend/shaders.\n#include \"frontend/ShaderFiles.h\"\n\nnamespace zp {\n\nconst std::vector<ShaderFile>& ShaderFiles() {\n    static const std::vector<ShaderFile> files = {\n${body}    };\n    return files;\n}\n\n}  // namespace zp\n")
# Rewritten only when it changes, so that nothing is rebuilt for nothing.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${source}")
  file(WRITE ${OUTPUT} "${source}")
endif()
