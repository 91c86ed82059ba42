# Each layer compiles against an include root of its own, in the build tree, that holds links to
# only the source folders it may include: an engine file that includes "game/…" finds nothing and
# does not compile. scripts/check-layering.sh says the same rules by file and line before a build.
#
#   layer_include_root(<target> <folder>...)   e.g. layer_include_root(game_core game/core)
#
# gives <target> (and whatever links it) build/<preset>/include/<target>/<folder> -> <source>/<folder>.
function(layer_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "layer_include_root(${target}): no source folder ${folder}")
    endif()
    set(link ${root}/${folder})
    if(NOT IS_SYMLINK ${link})
      get_filename_component(parent ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
