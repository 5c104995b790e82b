# SPDX-License-Identifier: GPL-3.0-or-later
# The map page: its fixed text parts compiled into the core, and the folder of libraries and
# images it loads at run time.
set(WAYLOOM_MAP_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR}/../src/map/page)
set(WAYLOOM_MAP_PAGE_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
cmake_path(NORMAL_PATH WAYLOOM_MAP_PAGE_DIR)

# The page script's parts, in the order they are joined.
set(WAYLOOM_MAP_PAGE_SCRIPTS
  format.js request_gate.js protocol.js marker_layer.js info_window.js map_types.js cookies.js context_menu.js layers.js routes.js search.js start.js)

# wayloom_map_page_resources(TARGET): generates map_page_resources.cpp (MapPageHead, MapPageScript,
# MapPageTail) from the page's sources and adds it to TARGET. The same bytes are also written as
# files under page_resources/ for the page tests.
function(wayloom_map_page_resources target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/map_page_resources.cpp)
  list(JOIN WAYLOOM_MAP_PAGE_SCRIPTS "," scripts)
  set(sources head.html style.css tail.html tail_texts.json ${WAYLOOM_MAP_PAGE_SCRIPTS})
  list(TRANSFORM sources PREPEND ${WAYLOOM_MAP_PAGE_DIR}/)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${WAYLOOM_MAP_PAGE_DIR} -DSCRIPTS=${scripts}
            -DOUTPUT=${out} -DTEXT_DIR=${CMAKE_CURRENT_BINARY_DIR}/page_resources
            -P ${WAYLOOM_MAP_PAGE_CMAKE_DIR}/map_page_resources.cmake
    DEPENDS ${sources} ${WAYLOOM_MAP_PAGE_CMAKE_DIR}/map_page_resources.cmake
    COMMENT "Embedding the map page" VERBATIM)
  # The rule lives in this folder; the target may belong to another one.
  add_custom_target(wayloom_map_page_resources DEPENDS ${out})
  add_dependencies(${target} wayloom_map_page_resources)
  target_sources(${target} PRIVATE ${out})
  set(WAYLOOM_MAP_PAGE_RESOURCE_DIR ${CMAKE_CURRENT_BINARY_DIR}/page_resources CACHE INTERNAL "")
endfunction()

# wayloom_map_page_folder(DESTINATION): the target wayloom_map_folder fills DESTINATION with the
# page's libraries (from node_modules), the world outlines and the marker images, and the folder
# is installed to share/wayloom/map. Calling it again does nothing.
function(wayloom_map_page_folder destination)
  if(TARGET wayloom_map_folder)
    return()
  endif()
  find_program(WAYLOOM_RSVG_CONVERT rsvg-convert REQUIRED)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/map_folder.stamp)
  set(modules ${CMAKE_SOURCE_DIR}/node_modules)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DMODULES=${modules} -DPAGE_DIR=${WAYLOOM_MAP_PAGE_DIR}
            -DDESTINATION=${destination} -DRSVG=${WAYLOOM_RSVG_CONVERT}
            -P ${WAYLOOM_MAP_PAGE_CMAKE_DIR}/map_page_folder.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${CMAKE_SOURCE_DIR}/package-lock.json ${WAYLOOM_MAP_PAGE_DIR}/images/marker.svg
            ${WAYLOOM_MAP_PAGE_DIR}/images/DragCross.svg ${WAYLOOM_MAP_PAGE_DIR}/images/MyLocation.svg
            ${WAYLOOM_MAP_PAGE_CMAKE_DIR}/map_page_folder.cmake
    COMMENT "Filling the map page folder ${destination}" VERBATIM)
  add_custom_target(wayloom_map_folder ALL DEPENDS ${stamp})
  set(WAYLOOM_MAP_FOLDER ${destination} CACHE INTERNAL "")
  install(DIRECTORY ${destination}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wayloom/map)
endfunction()
