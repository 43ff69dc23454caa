# The game's layers on top of blixo_engine, bottom first. Each layer is one library and links
# only the layer right below it (which brings the ones further down), so a layer's code can use
# the layers below it and nothing above: a call into a higher layer does not link in the lower
# layer's tests, and the layering test (tests/layers) fails on any include that points upward.
# The order, with what each layer adds, is the README's layout table:
#
#   engine <- engine_ext <- foundation <- bridge <- audio <- ui <- pickups <- progression <- run
#          <- screens <- bridge/natives <- app/desktop
#
# bridge/ holds the calls into the Java side (they need only the engine's JNI facility);
# bridge/natives/ the native methods the Java side calls, which reach the configuration. A layer
# whose folder has no sources yet is a pass-through (see blixo_layer), so the chain stays
# whole while those folders are empty.

# blixo_layer(<folder> BELOW <target> [PUBLIC <libraries>...])
#
# Defines blixo_<folder> ("/" becomes "_"): the .cpp files directly in <folder> (its subfolders
# are layers of their own) as a static library that links <target>, the layer right below it,
# and the given libraries, all publicly. While the folder has no sources it is an interface
# library that only passes those links on, and it becomes a static library by itself once the
# first source appears (the sources are globbed with CONFIGURE_DEPENDS).
function(blixo_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "BELOW" "PUBLIC")
  string(REPLACE "/" "_" name "${folder}")
  set(target "blixo_${name}")
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${arg_BELOW} ${arg_PUBLIC} PRIVATE blixo_warnings)
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${arg_BELOW} ${arg_PUBLIC})
  endif()
endfunction()

blixo_layer(engine_ext BELOW blixo_engine)
blixo_layer(foundation BELOW blixo_engine_ext PUBLIC blixo_settings ZLIB::ZLIB PkgConfig::MINIZIP)
blixo_layer(bridge BELOW blixo_foundation)
blixo_layer(audio BELOW blixo_bridge)
blixo_layer(ui BELOW blixo_audio)
blixo_layer(pickups BELOW blixo_ui PUBLIC box2d::box2d)
blixo_layer(progression BELOW blixo_pickups)
blixo_layer(run BELOW blixo_progression)
blixo_layer(screens BELOW blixo_run)
blixo_layer(bridge/natives BELOW blixo_screens)
