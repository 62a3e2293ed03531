# Included from cmake_install.cmake: the prefix is known only at install time
# (cmake --install --prefix, CPack's /usr), and the desktop entry must name the
# installed program and the installed food table's folder.
# Expects VOSKEL_DESKTOP_TEMPLATE, VOSKEL_DESKTOP_STAGING, VOSKEL_BINDIR,
# VOSKEL_DATADIR, VOSKEL_DATAROOTDIR (the GNUInstallDirs values, relative or
# absolute) and VOSKEL_UPDATE_DESKTOP_CACHES.

function(voskel_installed_path dir result)
  if(IS_ABSOLUTE "${dir}")
    set(${result} "${dir}" PARENT_SCOPE)
  else()
    set(${result} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# Launchers do not agree on control characters in a desktop entry's paths, so
# a prefix holding one stops the install instead of writing a broken entry.
function(voskel_check_desktop_path path)
  set(forbidden "")
  foreach(code RANGE 1 31)
    string(ASCII ${code} character)
    string(APPEND forbidden "${character}")
  endforeach()
  string(ASCII 127 character)
  string(APPEND forbidden "${character}")
  if(path MATCHES "[${forbidden}]" OR NOT IS_ABSOLUTE "${path}")
    message(FATAL_ERROR "The install location \"${path}\" cannot be written in a desktop entry; "
                        "choose a prefix without control characters.")
  endif()
endfunction()

# A string value of a desktop entry: backslashes are escaped.
function(voskel_desktop_string value result)
  string(REPLACE "\\" "\\\\" value "${value}")
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

# The program as the first word of Exec: quoted when it holds a character the
# key reserves, with ", `, $ and \ escaped inside the quotes, % doubled; then
# escaped once more as a string value.
function(voskel_desktop_exec program result)
  string(REPLACE "%" "%%" argument "${program}")
  if(argument MATCHES "[ \"'\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" argument "${argument}")
    set(argument "\"${argument}\"")
  endif()
  voskel_desktop_string("${argument}" argument)
  set(${result} "${argument}" PARENT_SCOPE)
endfunction()

function(voskel_install_desktop_entry)
  voskel_installed_path("${VOSKEL_BINDIR}" bindir)
  voskel_installed_path("${VOSKEL_DATADIR}" datadir)
  voskel_installed_path("${VOSKEL_DATAROOTDIR}" datarootdir)
  set(program "${bindir}/voskel")
  set(foodTableFolder "${datadir}/voskel")
  voskel_check_desktop_path("${program}")
  voskel_check_desktop_path("${foodTableFolder}")

  voskel_desktop_exec("${program}" VOSKEL_EXEC)
  voskel_desktop_string("${program}" VOSKEL_TRY_EXEC)
  voskel_desktop_string("${foodTableFolder}" VOSKEL_PATH)
  # One staging folder per destination, so that an install and a package
  # build from the same tree at the same time do not share the file.
  string(MD5 destination "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
  set(staging "${VOSKEL_DESKTOP_STAGING}/${destination}")
  configure_file("${VOSKEL_DESKTOP_TEMPLATE}" "${staging}/voskel.desktop" @ONLY)
  file(INSTALL DESTINATION "${datarootdir}/applications" TYPE FILE FILES "${staging}/voskel.desktop")
  file(REMOVE_RECURSE "${staging}")
endfunction()

# A package leaves the caches to the package manager's triggers; a direct
# install refreshes them so that ".upf" files open with Voskel at once. Runs
# after the last file is in place.
function(voskel_update_desktop_caches)
  voskel_installed_path("${VOSKEL_DATAROOTDIR}" datarootdir)
  if(VOSKEL_UPDATE_DESKTOP_CACHES AND "$ENV{DESTDIR}" STREQUAL "")
    find_program(VOSKEL_UPDATE_MIME_DATABASE update-mime-database)
    find_program(VOSKEL_UPDATE_DESKTOP_DATABASE update-desktop-database)
    if(VOSKEL_UPDATE_MIME_DATABASE)
      message(STATUS "Updating: ${datarootdir}/mime")
      execute_process(COMMAND "${VOSKEL_UPDATE_MIME_DATABASE}" "${datarootdir}/mime" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(WARNING "update-mime-database ${datarootdir}/mime failed (${status}); .upf files may not be recognised until it runs.")
      endif()
    endif()
    if(VOSKEL_UPDATE_DESKTOP_DATABASE)
      message(STATUS "Updating: ${datarootdir}/applications")
      execute_process(COMMAND "${VOSKEL_UPDATE_DESKTOP_DATABASE}" "${datarootdir}/applications" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(WARNING "update-desktop-database ${datarootdir}/applications failed (${status}).")
      endif()
    endif()
  endif()
endfunction()
