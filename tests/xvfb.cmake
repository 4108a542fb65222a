# Windowed tests run under a virtual X server of their own (Xvfb) with Mesa's software GL.
# The server is told -noreset: by default an X server resets when its last client leaves, and a
# connection made while it resets is dropped. A test that closes one window and opens the next
# (a case per language, a fixture per case) is then that client, and on a busy machine its window
# finds no display. With -noreset the server stays as it is until xvfb-run ends it.
#   cc_xvfb_command(OUT SCREEN): OUT is the command prefix for a screen of SCREEN (WxHxDEPTH).
# XVFB_RUN is empty where xvfb-run is missing; the windowed tests are then not added.
include_guard(GLOBAL)
find_program(XVFB_RUN xvfb-run)
set(CC_XVFB_SERVER_ARGS "-noreset")
function(cc_xvfb_command out screen)
  set(${out} ${XVFB_RUN} -a -s "${CC_XVFB_SERVER_ARGS} -screen 0 ${screen}" PARENT_SCOPE)
endfunction()
