# The web build (emscripten): the libraries the desktop finds through pkg-config come from
# build/web-deps/prefix (made by scripts/web/build-deps.sh from Debian's source packages), under the
# same target names, so engine/, game/ and app/ link the same way on both.
set(CC_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "wasm builds of SDL2, Bullet, FreeType and zlib")
if(NOT EXISTS "${CC_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "No wasm libraries in ${CC_WEB_DEPS}: run scripts/web.sh (or scripts/web/build-deps.sh) first")
endif()

# emcc's link step runs JavaScript tools (the minifier's parser, acorn) that node finds only
# through NODE_PATH on Debian; the link rules set it themselves so that a bare `ninja` in the build
# tree works, not only a build started by scripts/web.sh or a preset.
set(CC_NODE_MODULES /usr/share/nodejs CACHE PATH "Where node finds the modules emscripten's tools require")
foreach(lang C CXX)
  set(CMAKE_${lang}_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${CC_NODE_MODULES})
endforeach()

# No exceptions: emscripten's JavaScript-based unwinding sends every call that may throw through a
# JavaScript trampoline, which made a physics step several times slower. Nothing in the game
# throws on purpose; the one place that relied on an exception (no threads) asks CanStartThreads.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The prebuilt Bullet uses wasm SIMD (scripts/web/build-deps.sh says why); the link must allow it.
add_link_options(-msimd128)
# libc++ 13 keeps coroutines under std::experimental; a two-line header lifts them into std.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web-include)

function(cc_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(paths)
  foreach(lib ${ARG_LIBS})
    list(APPEND paths "${CC_WEB_DEPS}/lib/${lib}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
endfunction()

cc_web_library(PkgConfig::BULLET
  LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a
  INCLUDES "${CC_WEB_DEPS}/include/bullet")
cc_web_library(PkgConfig::SDL2 LIBS libSDL2.a INCLUDES "${CC_WEB_DEPS}/include/SDL2")
cc_web_library(PkgConfig::FREETYPE LIBS libfreetype.a libz.a INCLUDES "${CC_WEB_DEPS}/include/freetype2")
cc_web_library(ZLIB::ZLIB LIBS libz.a INCLUDES "${CC_WEB_DEPS}/include")
# WebGL2 through emscripten's GLES3 headers, OpenAL through its Web Audio implementation.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")

# GLM is headers only; the system's copy is used through a folder that holds nothing else, so the
# host's other headers stay out of the wasm build.
set(glm_dir "${CMAKE_BINARY_DIR}/glm-include")
if(NOT EXISTS "${glm_dir}/glm")
  file(MAKE_DIRECTORY "${glm_dir}")
  file(CREATE_LINK /usr/include/glm "${glm_dir}/glm" SYMBOLIC)
endif()
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${glm_dir}")
