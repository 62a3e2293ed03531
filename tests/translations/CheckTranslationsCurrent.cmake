# cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<root> -DWORK_DIR=<scratch> -P CheckTranslationsCurrent.cmake
# Fails when a file of res/translations/ is not what lupdate makes of the
# sources as they are now: a text was added, changed or dropped without
# updating it. lupdate runs on copies, so the source tree is never changed.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/Lupdate.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB names RELATIVE ${SOURCE_DIR}/res/translations ${SOURCE_DIR}/res/translations/*.ts)
if(NOT "voskel.ts" IN_LIST names)
  message(FATAL_ERROR "res/translations/voskel.ts is missing: cmake --build build --target update_translations makes it")
endif()
set(copies "")
foreach(name IN LISTS names)
  file(COPY_FILE ${SOURCE_DIR}/res/translations/${name} ${WORK_DIR}/${name})
  list(APPEND copies ${WORK_DIR}/${name})
endforeach()

voskel_lupdate(LUPDATE ${LUPDATE} SOURCE_DIR ${SOURCE_DIR} TS_FILES ${copies})

set(stale "")
foreach(name IN LISTS names)
  file(READ ${SOURCE_DIR}/res/translations/${name} before)
  file(READ ${WORK_DIR}/${name} after)
  if(NOT before STREQUAL after)
    list(APPEND stale res/translations/${name})
  endif()
endforeach()
if(stale)
  list(JOIN stale ", " stale_list)
  message(FATAL_ERROR
    "Not up to date with the texts of the sources: ${stale_list}\n"
    "Update them with\n"
    "    cmake --build build --target update_translations\n"
    "then translate what is new (type=\"unfinished\") in each res/translations/voskel_<language>.ts "
    "(Qt Linguist: /usr/lib/qt6/bin/linguist res/translations/voskel_de.ts) and commit the files. "
    "lupdate's result is in ${WORK_DIR}.")
endif()
list(LENGTH names count)
message(STATUS "${count} translation files, all up to date")
