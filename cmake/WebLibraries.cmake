# The libraries of the browser build: Debian's source packages compiled for
# WebAssembly by scripts/web/libs.sh into ZPOST_WEB_LIBS (build/web-libs/prefix).
# The targets carry the names the native build finds, so the rest of the
# build is the same for both.
set(ZPOST_WEB_LIBS "${CMAKE_CURRENT_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH
  "Where scripts/web/libs.sh put the WebAssembly libraries")
if(NOT EXISTS "${ZPOST_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries under ${ZPOST_WEB_LIBS}: run scripts/web/libs.sh first")
endif()

function(zpost_web_library target)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  set(paths "")
  foreach(lib ${L_LIBS})
    list(APPEND paths "${ZPOST_WEB_LIBS}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${paths}"
    INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}")
endfunction()

set(web_include "${ZPOST_WEB_LIBS}/include")
zpost_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES ${web_include})
zpost_web_library(fmt::fmt LIBS fmt INCLUDES ${web_include})
zpost_web_library(pugixml::pugixml LIBS pugixml INCLUDES ${web_include})
zpost_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_include}/json")
zpost_web_library(PkgConfig::BULLET LIBS BulletCollision LinearMath INCLUDES "${web_include}/bullet")
zpost_web_library(Recast::Recast LIBS Recast INCLUDES "${web_include}/recastnavigation")
zpost_web_library(Recast::Detour LIBS Detour INCLUDES "${web_include}/recastnavigation")
zpost_web_library(Recast::DetourCrowd LIBS DetourCrowd INCLUDES "${web_include}/recastnavigation")
zpost_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES "${web_include}/SDL2")
# stb is headers only; the browser build compiles its implementations once
# (frontend/web/StbImplementation.cpp).
zpost_web_library(PkgConfig::STB INCLUDES "${web_include}/stb")
if(EXISTS "${ZPOST_WEB_LIBS}/lib/libbenchmark.a")
  zpost_web_library(benchmark::benchmark LIBS benchmark INCLUDES ${web_include})
endif()

# What Emscripten's C++ library lacks of C++20 (cmake/web-include).
# Searched before the C++ library itself, as the headers there add to it.
target_include_directories(zpost_warnings BEFORE INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}/cmake/web-include")

# GCC's warnings guard the code (the native build); clang's differ, so here
# they stay warnings. The coroutine types come from std::experimental.
target_compile_options(zpost_warnings INTERFACE -Wno-error -Wno-deprecated-experimental-coroutine)

# Our code throws and catches (a damaged save's JSON); the libraries only throw.
target_compile_options(zpost_warnings INTERFACE -fexceptions)
target_link_options(zpost_warnings INTERFACE -fexceptions)
