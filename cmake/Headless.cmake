# The headless game: the simulation run without a window, opened from the data build, for the
# simulation's tests, benchmarks and fuzz targets, with the headless player and the checks of
# long runs. Included by the tests and by the fuzz targets, whichever comes first.
if(TARGET game_headless)
  return()
endif()
set(headless ${PROJECT_SOURCE_DIR}/tests/headless)
add_library(game_headless STATIC ${headless}/headlesshost.cpp ${headless}/headlessgame.cpp
  ${headless}/invariantcheck.cpp ${headless}/headlessplayer.cpp ${headless}/gamefingerprint.cpp
  ${headless}/longrun.cpp)
target_include_directories(game_headless PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(game_headless PUBLIC game_gameplay game_keys)
if(TRAMIX_DATA)
  target_compile_definitions(game_headless PRIVATE TRAMIX_BUILT_DATA="${CMAKE_BINARY_DIR}/stage/")
  add_dependencies(game_headless db_const db_template data_strings staff_photos)
elseif(TRAMIX_PREBUILT_DATA)
  target_compile_definitions(game_headless PRIVATE TRAMIX_BUILT_DATA="${TRAMIX_PREBUILT_DATA}/stage/")
endif()
