# cmake -DXVFB_RUN=... -DXVFB_SERVER_ARGS=... -DSHOWCASE=... -DCHECK=... -DSIZE=WxH -DFRAMES=N -DOUT=file.png -P run_showcase_screenshot.cmake
string(REPLACE "x" ";" dims ${SIZE})
list(GET dims 0 width)
list(GET dims 1 height)
file(REMOVE ${OUT})
# Under the sanitizers the windowed run is not leak-checked: SDL's D-Bus connection and the GL
# driver keep a little memory to the end that is not ours to free. Our side of it, the scene, is
# leak-checked by the headless check below and the showcase scene tests.
set(sanitizer_options "$ENV{ASAN_OPTIONS}")
if(sanitizer_options)
  set(ENV{ASAN_OPTIONS} "${sanitizer_options}:detect_leaks=0")
endif()
execute_process(COMMAND ${XVFB_RUN} -a -s "${XVFB_SERVER_ARGS} -screen 0 1920x1200x24"
                        ${SHOWCASE} --window ${SIZE} --screenshot ${OUT} --frames ${FRAMES}
                RESULT_VARIABLE run_result)
if(NOT run_result EQUAL 0)
  message(FATAL_ERROR "the showcase failed under Xvfb (exit ${run_result})")
endif()
set(ENV{ASAN_OPTIONS} "${sanitizer_options}")
execute_process(COMMAND ${CHECK} ${OUT} ${width} ${height} ${FRAMES} RESULT_VARIABLE check_result)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "the screenshot ${OUT} does not show the showcase as it should")
endif()
