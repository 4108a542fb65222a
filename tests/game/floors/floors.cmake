# The order of the game's floors (game/floors.txt) over every include of game/, with the allowance
# of the breaches still to work off; and the rules of that check tried on small trees of its own.
add_test(NAME game_floors
         COMMAND ${CMAKE_COMMAND} -DMODE=check -DROOT=${PROJECT_SOURCE_DIR}
                 -P ${PROJECT_SOURCE_DIR}/scripts/game_floors.cmake)
add_test(NAME game_floors_rules
         COMMAND ${CMAKE_COMMAND} -DSCRIPT=${PROJECT_SOURCE_DIR}/scripts/game_floors.cmake
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/floors_rules
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/game/floors/floors_rules.cmake)
