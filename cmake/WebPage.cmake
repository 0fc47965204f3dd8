# The browser build's page: zpost.js, zpost.wasm and zpost.data (the tables
# and the glyph sheets, preloaded into the page's file system), beside the
# page's own files from web/ (scripts/web.sh writes the rest).
set(ZPOST_WEB_GLYPHS "${CMAKE_BINARY_DIR}/glyphs" CACHE PATH
  "The glyph sheets made by scripts/web.sh (latin.fnt/png, chinese.fnt/png)")
if(NOT EXISTS "${ZPOST_WEB_GLYPHS}/chinese.fnt")
  message(FATAL_ERROR "No glyph sheets in ${ZPOST_WEB_GLYPHS}: build the page with scripts/web.sh")
endif()

add_executable(zpost ${ZPOST_SRC}/app/web/WebMain.cpp)
target_link_libraries(zpost PRIVATE zpost_app)
set_target_properties(zpost PROPERTIES SUFFIX ".js")
target_link_options(zpost PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=0 -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS,IDBFS,callMain,addRunDependency,removeRunDependency,ENV
  -sEXPORTED_FUNCTIONS=_main,_zpost_state,_zpost_summary,_zpost_rect,_zpost_picture,_zpost_stored,_zpost_saves_stored
  # SDL's sound calls these from its own JavaScript, where the linker does not look.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/cmake/web-library-funcs.json"
  -lidbfs.js -lhtml5
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/resources@/resources"
  "SHELL:--preload-file ${ZPOST_WEB_GLYPHS}@/glyphs")
set_property(TARGET zpost APPEND PROPERTY LINK_DEPENDS "${ZPOST_WEB_GLYPHS}/chinese.fnt")
