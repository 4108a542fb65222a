# The floors check on small trees: each case writes a game/ of a few headers with its floors and
# allowance files, runs the check on it and compares the outcome. A check that passed everything
# would let the layout rot without a word, so most cases here must fail, and fail naming the line.
cmake_minimum_required(VERSION 3.20)

set(failures "")
set(case_dir "")

macro(case name floors allowance)
  set(case_name "${name}")
  set(case_dir "${WORK}/${name}")
  file(REMOVE_RECURSE "${case_dir}")
  file(WRITE "${case_dir}/game/floors.txt" "${floors}")
  file(WRITE "${case_dir}/game/floors_allowance.txt" "${allowance}")
endmacro()

# A header under game/ that includes the given headers (paths under game/), after a blank line and
# a comment, so that the line reported is not simply the first.
function(header path)
  set(text "#pragma once\n\n// a header of the case\n")
  foreach(included IN LISTS ARGN)
    string(APPEND text "#include \"game/${included}\"\n")
  endforeach()
  file(WRITE "${case_dir}/game/${path}" "${text}")
endfunction()

# `pass` or `fail`, and a regular expression the output must match.
function(expect outcome pattern)
  execute_process(COMMAND ${CMAKE_COMMAND} -DMODE=check -DROOT=${case_dir} -P ${SCRIPT}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${all}")
  if(outcome STREQUAL "pass" AND NOT rc EQUAL 0)
    set(wrong "failed where it should pass")
  elseif(outcome STREQUAL "fail" AND rc EQUAL 0)
    set(wrong "passed where it should fail")
  elseif(NOT flat MATCHES "${pattern}")
    set(wrong "said nothing matching `${pattern}`")
  endif()
  if(DEFINED wrong)
    set(failures "${failures}\n  ${case_name}: ${wrong}:\n${all}" PARENT_SCOPE)
  endif()
endfunction()

set(three_floors "floor 0 low  the bottom\nfloor 1 mid  the middle\nfloor 1 side beside the middle\nfloor 2 top  the top\n")

case(downward_only "${three_floors}" "")
header(low/a.hpp)
header(mid/b.hpp low/a.hpp)
header(top/c.hpp mid/b.hpp low/a.hpp top/d.hpp)
header(top/d.hpp)
expect(pass "4 files, 0 breaches")

case(up_a_floor "${three_floors}" "")
header(low/a.hpp)
header(mid/b.hpp low/a.hpp)
header(low/e.hpp low/a.hpp top/c.hpp)
header(top/c.hpp)
expect(fail "game/low/e.hpp:5: includes game/top/c.hpp, up from low \\(floor 0\\) to top \\(floor 2\\)")

case(same_floor_one_way "${three_floors}" "")
header(mid/b.hpp side/s.hpp)
header(side/s.hpp)
header(side/t.hpp)
expect(pass "0 breaches")

case(same_floor_loop "${three_floors}" "")
header(mid/b.hpp side/s.hpp)
header(side/s.hpp)
header(side/t.hpp mid/b.hpp)
expect(fail "game/mid/b.hpp:4: includes game/side/s.hpp, a loop.*game/side/t.hpp:4: includes game/mid/b.hpp, a loop")

# A loop through three folders of one floor names every include round it.
case(loop_of_three "floor 0 a\nfloor 0 b\nfloor 0 c\n" "")
header(a/x.hpp b/x.hpp)
header(b/x.hpp c/x.hpp)
header(c/x.hpp a/x.hpp)
expect(fail "game/a/x.hpp:4.*a loop.*game/b/x.hpp:4.*a loop.*game/c/x.hpp:4.*a loop")

case(allowed_breach "${three_floors}" "# known\nlow/e.hpp   ->  top/c.hpp  # worked off later\n")
header(low/e.hpp top/c.hpp)
header(top/c.hpp)
expect(pass "1 breaches, all in the allowance")

case(allowance_only_shrinks "${three_floors}" "low/e.hpp -> top/c.hpp\n")
header(low/e.hpp)
header(top/c.hpp low/e.hpp)
expect(fail "`low/e.hpp -> top/c.hpp` no longer breaks the order")

# A file is judged where its move line puts it, both as includer and as included.
case(judged_where_it_goes "${three_floors}\nmove low/up.hpp top\nmove top/down.hpp low\n" "")
header(low/a.hpp top/down.hpp)
header(top/down.hpp)
header(low/up.hpp top/c.hpp)
header(top/c.hpp)
header(low/b.hpp low/up.hpp)
expect(fail "game/low/b.hpp:4: includes game/low/up.hpp, up from low \\(floor 0\\) to top")

case(move_of_a_gone_file "${three_floors}\nmove low/gone.hpp top\n" "")
header(low/a.hpp)
expect(fail "floors.txt:[0-9]+: low/gone.hpp is not in game/")

case(move_to_no_floor "${three_floors}\nmove low/a.hpp nowhere\n" "")
header(low/a.hpp)
expect(fail "low/a.hpp goes to nowhere, which has no floor")

case(folder_without_floor "${three_floors}" "")
header(low/a.hpp)
header(stray/z.hpp low/a.hpp)
expect(fail "game/stray/ has no floor")

case(include_of_a_folder_without_floor "${three_floors}" "")
header(low/a.hpp stray/z.hpp)
expect(fail "low/a.hpp includes game/stray/z.hpp, whose folder has no floor")

case(unreadable_floors_line "${three_floors}floor low 3\n" "")
header(low/a.hpp)
expect(fail "floors.txt:5: neither a floor nor a move")

if(failures)
  message(FATAL_ERROR "The floors check broke its rules:${failures}")
endif()
message("the floors check keeps its rules")
