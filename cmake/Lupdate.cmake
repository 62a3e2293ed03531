# voskel_lupdate(LUPDATE <lupdate> SOURCE_DIR <root> TS_FILES <file>...)
# Brings the translation files up to date with the texts of the sources: every
# tr() and QCoreApplication::translate() text, every QT_TRANSLATE_NOOP and
# every text of a form, and the CORE_TRANSLATE_NOOP texts of platform/core,
# which has no Qt. Texts that went away are dropped, and no line numbers
# are kept, so that only a change of the texts themselves changes a file.
# Used by the target update_translations and by the test that finds a stale
# file.
set(VOSKEL_TRANSLATED_FOLDERS platform res dialogs log view app)

function(voskel_lupdate)
  cmake_parse_arguments(ARG "" "LUPDATE;SOURCE_DIR" "TS_FILES" ${ARGN})
  execute_process(
    COMMAND ${ARG_LUPDATE} -silent -locations none -no-obsolete -source-language en
            -extensions cpp,h,ui -I .
            -tr-function-alias QT_TRANSLATE_NOOP+=CORE_TRANSLATE_NOOP ${VOSKEL_TRANSLATED_FOLDERS} -ts ${ARG_TS_FILES}
    WORKING_DIRECTORY ${ARG_SOURCE_DIR}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${output}")
  endif()
  # lupdate warns of texts it cannot take (a tr() with a variable, say): such
  # a text would never be translated.
  if(output MATCHES "[Ww]arning|[Ee]rror")
    message(FATAL_ERROR "lupdate complains:\n${output}")
  endif()
endfunction()

# cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<root> -P Lupdate.cmake: updates
# every res/translations/*.ts in place.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  file(GLOB ts_files ${SOURCE_DIR}/res/translations/*.ts)
  voskel_lupdate(LUPDATE ${LUPDATE} SOURCE_DIR ${SOURCE_DIR} TS_FILES ${ts_files})
  message(STATUS "Updated: ${ts_files}")
endif()
