# layer_headers(<target> <path>...)
# The target, and whatever links it, sees the headers under each path (a
# folder or a file, relative to the source root) by their usual names, e.g.
# "platform/core/CString.h", and nothing else of the source tree: each path is
# linked into an include folder of the target's own in the build tree. A
# library that includes the header of one it does not link therefore does not
# build.
function(layer_headers target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  # Links only; what they point to stays.
  file(REMOVE_RECURSE ${root})
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "layer_headers(${target}): ${path} is not in the source tree")
    endif()
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
