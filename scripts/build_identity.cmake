# Writes the build's identity into a source file, run at every build: a hash of the game's sources
# (so an edited tree is a different build even before it is committed), the compiler and the build
# type. Recordings carry it: a recording made by another build is refused rather than replayed into
# a different game. git describe goes beside it, for people; committing alone changes no play.
#   cmake -DSOURCE_DIR=... -DOUT=... -DCOMPILER=... -DBUILD_TYPE=... -DSETTINGS=... -P build_identity.cmake
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/engine/* ${SOURCE_DIR}/game/* ${SOURCE_DIR}/app/*)
list(FILTER sources INCLUDE REGEX "\\.(cpp|hpp|h|inc|txt)$")
list(SORT sources)
set(digest "")
foreach(f ${sources})
  file(SHA256 ${SOURCE_DIR}/${f} h)
  string(APPEND digest "${f} ${h}\n")
endforeach()
string(SHA256 tree "${digest}")
string(SUBSTRING ${tree} 0 16 tree)

set(describe "")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} describe --always --dirty WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE describe OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    set(describe "")
  endif()
endif()
if(describe STREQUAL "")
  set(describe "no-git")
endif()

set(identity "src ${tree} ${COMPILER} ${BUILD_TYPE} ${SETTINGS}")
set(text "// Made at build time by scripts/build_identity.cmake.\n#include \"app/build_identity.hpp\"\n\nnamespace app {\n\nconst char* BuildIdentity() { return \"${identity}\"; }\nconst char* BuildDescribe() { return \"${describe}\"; }\n\n}  // namespace app\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
