# Leaderboard identifiers of the games service, one per board. They are build settings:
#     cmake --preset dev -DKOIKOI_LEADERBOARD_HIGHSCORE=... -DKOIKOI_LEADERBOARD_WINS=...
# The local back end stores its scores under these names, so a build that shares a data directory with
# an earlier one keeps its scores only with the same values. An empty value switches that board off.
set(KOIKOI_LEADERBOARD_HIGHSCORE "koikoi.highscore" CACHE STRING "Leaderboard id: final score of a game")
set(KOIKOI_LEADERBOARD_MAXROUNDS "koikoi.maxrounds" CACHE STRING "Leaderboard id: rounds reached in a game")
set(KOIKOI_LEADERBOARD_ACHIEVEMENTS "koikoi.achievements" CACHE STRING
    "Leaderboard id: points of the cleared achievements")
set(KOIKOI_LEADERBOARD_WINS "koikoi.wins" CACHE STRING "Leaderboard id: rounds won in all")
set(KOIKOI_LEADERBOARD_CLASSIC "koikoi.classic" CACHE STRING
    "Leaderboard id: the margin of a classic match (the player's total minus the opponent's)")

foreach(var KOIKOI_LEADERBOARD_HIGHSCORE KOIKOI_LEADERBOARD_MAXROUNDS KOIKOI_LEADERBOARD_ACHIEVEMENTS
            KOIKOI_LEADERBOARD_WINS KOIKOI_LEADERBOARD_CLASSIC)
  if(NOT "${${var}}" MATCHES "^[A-Za-z0-9._-]*$")
    message(FATAL_ERROR "${var} may hold only letters, digits, '.', '_' and '-'")
  endif()
endforeach()

# koikoi_leaderboard_header(DIR): writes DIR/services/LeaderboardConfig.h with the five ids.
function(koikoi_leaderboard_header dir)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LeaderboardConfig.h.in ${dir}/services/LeaderboardConfig.h @ONLY)
endfunction()
