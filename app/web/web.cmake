# The browser build (emcmake): the libraries come from the prefix web.sh builds from Debian's
# source packages; this file gives them the names the desktop build finds through pkg-config.
set(KAMAR_WEB_PREFIX "" CACHE PATH "Where web.sh installed the libraries built for the browser")
if(NOT KAMAR_WEB_PREFIX)
  message(FATAL_ERROR "set KAMAR_WEB_PREFIX (web.sh does)")
endif()

function(kamar_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs ${KAMAR_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

kamar_web_library(PkgConfig::SDL2 SDL2)
kamar_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype)
kamar_web_library(PkgConfig::SQLITE3 sqlite3)
kamar_web_library(PkgConfig::SNDFILE sndfile vorbisenc vorbis FLAC opus ogg)
kamar_web_library(PkgConfig::FFMPEG avformat avcodec swscale swresample avutil)
kamar_web_library(BulletCollision BulletCollision)
kamar_web_library(LinearMath LinearMath)
# GL ES and OpenAL are Emscripten's own (WebGL 2, Web Audio); no threads in the browser.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")
add_library(Threads::Threads INTERFACE IMPORTED)
# clang 14 finds the coroutine library under std::experimental (platform/Coroutine.h) and says so.
add_compile_options(-Wno-deprecated-experimental-coroutine)

include_directories(SYSTEM ${KAMAR_WEB_PREFIX}/include ${KAMAR_WEB_PREFIX}/include/SDL2)
# Debian's glTF loader is a header and a shared library of the host: the header is built here.
add_library(kamar_web_tinygltf STATIC ${CMAKE_CURRENT_SOURCE_DIR}/app/web/tinygltf_loader.cpp)
target_include_directories(kamar_web_tinygltf SYSTEM PRIVATE ${KAMAR_WEB_PREFIX}/include/stb)
add_library(TinyGLTF::TinyGLTF ALIAS kamar_web_tinygltf)
set(BULLET_INCLUDE_DIRS ${KAMAR_WEB_PREFIX}/include/bullet)

# The program: kamar.js and kamar.wasm, with the assets packed into kamar.data and unpacked to
# /assets before main; the page (app/web/index.html) is ours, not Emscripten's.
function(kamar_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -lidbfs.js
    --pre-js ${CMAKE_CURRENT_SOURCE_DIR}/app/web/pre.js
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file *.md")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/app/web/pre.js)
endfunction()
