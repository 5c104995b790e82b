# SPDX-License-Identifier: GPL-3.0-or-later
# Installs BUILD_DIR into PREFIX (emptied first) and compares the files there with EXPECTED, paths
# relative to PREFIX separated by commas, and every file of the map page's folder MAP_FOLDER under
# share/wayloom/map: a missing file and a stray one both fail.
string(REPLACE "," ";" EXPECTED "${EXPECTED}")
file(GLOB_RECURSE map_files RELATIVE ${MAP_FOLDER} ${MAP_FOLDER}/*)
list(TRANSFORM map_files PREPEND share/wayloom/map/)
list(APPEND EXPECTED ${map_files})
list(REMOVE_DUPLICATES EXPECTED)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${errors}")
endif()

file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
set(missing ${EXPECTED})
list(REMOVE_ITEM missing ${installed})
set(stray ${installed})
list(REMOVE_ITEM stray ${EXPECTED})
if(missing OR stray)
  list(JOIN missing "\n  " missing)
  list(JOIN stray "\n  " stray)
  message(FATAL_ERROR "installed files differ\nmissing:\n  ${missing}\nnot expected:\n  ${stray}")
endif()
list(LENGTH installed count)
message(STATUS "${count} files installed into ${PREFIX}")
