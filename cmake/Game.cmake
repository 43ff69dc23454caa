# blixo_game: every game subsystem, on top of blixo_engine.
set(BLIXO_GAME_DIRS foundation audio ui run pickups progression screens bridge)
set(BLIXO_GAME_SOURCES "${PROJECT_SOURCE_DIR}/cmake/GameLibrary.cpp")
foreach(dir IN LISTS BLIXO_GAME_DIRS)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
  list(APPEND BLIXO_GAME_SOURCES ${_srcs})
endforeach()
add_library(blixo_game STATIC ${BLIXO_GAME_SOURCES})
target_include_directories(blixo_game PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(blixo_game
  PUBLIC blixo_engine box2d::box2d blixo_settings ZLIB::ZLIB PkgConfig::MINIZIP
  PRIVATE blixo_warnings)
