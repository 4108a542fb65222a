# cmake -DXVFB_RUN=... -DSHOWCASE=... -DCHECK=... -DSIZE=WxH -DOUT=file.png -P run_showcase_screenshot.cmake
string(REPLACE "x" ";" dims ${SIZE})
list(GET dims 0 width)
list(GET dims 1 height)
file(REMOVE ${OUT})
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1200x24"
                        ${SHOWCASE} --window ${SIZE} --screenshot ${OUT} --frames 4
                RESULT_VARIABLE run_result)
if(NOT run_result EQUAL 0)
  message(FATAL_ERROR "the showcase failed under Xvfb (exit ${run_result})")
endif()
execute_process(COMMAND ${CHECK} ${OUT} ${width} ${height} RESULT_VARIABLE check_result)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "the screenshot ${OUT} does not show the showcase as it should")
endif()
