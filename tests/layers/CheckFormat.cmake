# Fails when a C++ file of the source tree is not laid out as .clang-format
# says, naming the files and the command that lays them out.
# Usage: cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... -P CheckFormat.cmake
set(files)
foreach(folder app bench dialogs foodtable fuzz log platform res tests view)
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND files ${found})
endforeach()
list(SORT files)
set(unformatted)
foreach(path IN LISTS files)
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror --style=file ${path}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    list(APPEND unformatted ${path})
  endif()
endforeach()
list(LENGTH files checked)
if(unformatted)
  list(JOIN unformatted " " named)
  message(FATAL_ERROR "not laid out as .clang-format says: ${named}\nlay them out with: clang-format -i ${named}")
endif()
message(STATUS "${checked} files laid out as .clang-format says")
