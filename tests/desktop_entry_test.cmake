# Checks one desktop entry: Debian's validator has nothing to say about it,
# and it starts and names the program whose base name it carries, so that
# the desktop groups the program's window (window class = application name)
# with its own entry.
#
#   cmake -DVALIDATOR=<desktop-file-validate or empty> -DENTRY=<file.desktop> -P desktop_entry_test.cmake

cmake_minimum_required(VERSION 3.24)

get_filename_component(program "${ENTRY}" NAME_WE)

if(NOT VALIDATOR)
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "desktop-file-validate is missing; scripts/setup installs it")
  endif()
  message("SKIPPED: desktop-file-validate is not installed (desktop-file-utils)")
  return()
endif()

execute_process(COMMAND "${VALIDATOR}" "${ENTRY}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${ENTRY} (status ${status}):\n${output}")
endif()

file(STRINGS "${ENTRY}" lines)
foreach(key Exec StartupWMClass)
  if(NOT "${key}=${program}" IN_LIST lines)
    message(FATAL_ERROR "${ENTRY}: expected the line ${key}=${program}")
  endif()
endforeach()
