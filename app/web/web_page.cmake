# The game as a web page, in build/web/app/ (the folder the server serves): coin-carnival.js, .wasm
# and .data (the two fonts, cut down to what the game shows), and once they are linked the page
# (coin-carnival.html, from shell/index.html), its web app manifest, its two icons and the service
# worker that keeps it offline, all named by the build's identity (scripts/web/stamp_page.py).
find_program(CC_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(CC_NODE NAMES node nodejs REQUIRED)
set(fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)

# The characters the game draws, found by drawing every picture and scene text (see
# app/tools/drawn_characters.cpp), under node on the system's whole fonts; remade whenever the game
# changes, so the cut-down fonts follow the game's own strings.
add_executable(drawn-characters ${CMAKE_CURRENT_SOURCE_DIR}/tools/drawn_characters.cpp)
set_target_properties(drawn-characters PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/node)
target_include_directories(drawn-characters PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(drawn-characters PRIVATE cc_game cc_engine_bullet)
target_link_options(drawn-characters PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sWASM_ASYNC_COMPILATION=0)
set(drawn ${CMAKE_CURRENT_BINARY_DIR}/drawn-characters.txt)  # beside the fonts: the page holds only them
add_custom_command(
  OUTPUT ${drawn}
  COMMAND ${CC_NODE} --no-experimental-fetch $<TARGET_FILE:drawn-characters> --out ${drawn}
  DEPENDS drawn-characters
  COMMENT "Listing the characters the game draws")
add_custom_command(
  OUTPUT ${fonts_dir}/DejaVuSans-Bold.ttf ${fonts_dir}/NotoSansCJKjp-Bold.otf
  COMMAND ${CC_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/web/subset_fonts.py ${fonts_dir} ${drawn}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web/subset_fonts.py ${drawn}
  COMMENT "Cutting the fonts down to the game's characters")
add_custom_target(cc_web_fonts DEPENDS ${fonts_dir}/DejaVuSans-Bold.ttf ${fonts_dir}/NotoSansCJKjp-Bold.otf)

set(shell ${CMAKE_CURRENT_SOURCE_DIR}/web/shell)
add_executable(coin-carnival web/web_main.cpp)
set_target_properties(coin-carnival PROPERTIES SUFFIX ".js")
add_dependencies(coin-carnival cc_web_fonts)
target_link_libraries(coin-carnival PRIVATE cc_app)
target_link_options(coin-carnival PRIVATE
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -lopenal -lidbfs.js -sFORCE_FILESYSTEM=1
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${shell}/deps.json"
  --pre-js ${shell}/pre.js
  --preload-file ${fonts_dir}@/fonts)
set_property(TARGET coin-carnival APPEND PROPERTY LINK_DEPENDS
  ${shell}/pre.js ${shell}/deps.json
  ${fonts_dir}/DejaVuSans-Bold.ttf ${fonts_dir}/NotoSansCJKjp-Bold.otf)

# The home-screen icons, drawn by our own script (a coin on the page's colours).
set(page_dir ${CMAKE_CURRENT_BINARY_DIR})
add_custom_command(
  OUTPUT ${page_dir}/icon-192.png ${page_dir}/icon-512.png
  COMMAND ${CC_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/web/draw_icons.py ${page_dir} 192 512
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web/draw_icons.py
  COMMENT "Drawing the home-screen icons")
# The page, the manifest and the worker, stamped with the identity of the files just linked.
add_custom_command(
  OUTPUT ${page_dir}/coin-carnival.html ${page_dir}/service-worker.js ${page_dir}/coin-carnival.webmanifest
  COMMAND ${CC_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/web/stamp_page.py ${shell} ${page_dir}
  DEPENDS coin-carnival ${page_dir}/icon-192.png ${page_dir}/icon-512.png ${PROJECT_SOURCE_DIR}/scripts/web/stamp_page.py
          ${shell}/index.html ${shell}/service-worker.js ${shell}/manifest.webmanifest
  COMMENT "Stamping the page and its offline worker with the build's identity")
add_custom_target(cc_web_page ALL DEPENDS ${page_dir}/coin-carnival.html ${page_dir}/service-worker.js
                                          ${page_dir}/coin-carnival.webmanifest)

# The headless game (`--headless --autoplay --seconds N --seed S --events FILE`, the desktop's
# command line) as a node program: the web build's rules against the desktop's, on real files.
add_executable(coin-carnival-node main.cpp)
set_target_properties(coin-carnival-node PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/node)
target_link_libraries(coin-carnival-node PRIVATE cc_app)
target_link_options(coin-carnival-node PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sWASM_ASYNC_COMPILATION=0 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -lopenal
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${shell}/deps.json")

# The table's physics step in wasm under node, beside bench/main_game_bench's native figure.
add_executable(coin-carnival-step-bench web/step_bench.cpp)
set_target_properties(coin-carnival-step-bench PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/node)
target_link_libraries(coin-carnival-step-bench PRIVATE cc_game cc_engine_bullet)
target_link_options(coin-carnival-step-bench PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sWASM_ASYNC_COMPILATION=0)
