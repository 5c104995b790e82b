# SPDX-License-Identifier: GPL-3.0-or-later
# Script mode: fills DESTINATION with what the map page loads at run time: Leaflet and its images,
# topojson-client, world.js and world50.js (the world-atlas country outlines at 1:110m and 1:50m as
# scripts, since a file: page may not fetch data files; the page loads the second only when it
# shows a country's zoom) and MarkerImage/ drawn from the SVG templates in PAGE_DIR/images.
# In: MODULES (node_modules), PAGE_DIR, DESTINATION, RSVG (rsvg-convert).

foreach(needed leaflet/dist/leaflet.js topojson-client/dist/topojson-client.min.js world-atlas/countries-110m.json
       world-atlas/countries-50m.json)
  if(NOT EXISTS ${MODULES}/${needed})
    message(FATAL_ERROR "The map page's libraries are missing (${MODULES}/${needed}): run npm ci in the source folder")
  endif()
endforeach()

file(MAKE_DIRECTORY ${DESTINATION}/MarkerImage)
file(COPY ${MODULES}/leaflet/dist/leaflet.js ${MODULES}/leaflet/dist/leaflet.css ${MODULES}/leaflet/dist/images
          ${MODULES}/topojson-client/dist/topojson-client.min.js
     DESTINATION ${DESTINATION})
file(READ ${MODULES}/world-atlas/countries-110m.json atlas)
file(WRITE ${DESTINATION}/world.js "var e_jWorldAtlas = ${atlas};\n")
file(READ ${MODULES}/world-atlas/countries-50m.json atlas)
file(WRITE ${DESTINATION}/world50.js "var e_jWorldAtlas50 = ${atlas};\n")

# Marker images: Red0..Red100.png and the same in Orange, Blue and Yellow; 0 is the new-entry
# marker (a plus sign), 100 stands for every index from 100 on.
set(work ${DESTINATION}/MarkerImage/svg)
file(MAKE_DIRECTORY ${work})
file(READ ${PAGE_DIR}/images/marker.svg template)
set(colours Red Orange Blue Yellow)
set(Red_fill "#d32f2f")
set(Red_stroke "#7f1010")
set(Red_text "#ffffff")
set(Orange_fill "#f57c00")
set(Orange_stroke "#8a4500")
set(Orange_text "#ffffff")
set(Blue_fill "#1e63d6")
set(Blue_stroke "#0b2f6e")
set(Blue_text "#ffffff")
set(Yellow_fill "#ffd600")
set(Yellow_stroke "#8a7400")
set(Yellow_text "#000000")
foreach(number RANGE 100)
  set(label ${number})
  set(size 12)
  if(number EQUAL 0)
    set(label "+")
    set(size 16)
  elseif(number EQUAL 100)
    set(label "100+")
    set(size 9)
  elseif(number GREATER 9)
    set(size 11)
  endif()
  set(commands "")
  foreach(colour IN LISTS colours)
    string(REPLACE "@FILL@" "${${colour}_fill}" svg "${template}")
    string(REPLACE "@STROKE@" "${${colour}_stroke}" svg "${svg}")
    string(REPLACE "@TEXT@" "${${colour}_text}" svg "${svg}")
    string(REPLACE "@SIZE@" "${size}" svg "${svg}")
    string(REPLACE "@LABEL@" "${label}" svg "${svg}")
    file(WRITE ${work}/${colour}${number}.svg "${svg}")
    list(APPEND commands COMMAND ${RSVG} ${work}/${colour}${number}.svg -o ${DESTINATION}/MarkerImage/${colour}${number}.png)
  endforeach()
  # execute_process runs its commands side by side, so the four colours convert in parallel.
  execute_process(${commands} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rsvg-convert failed on the marker images (${failed})")
  endif()
endforeach()
foreach(image DragCross MyLocation)
  execute_process(COMMAND ${RSVG} ${PAGE_DIR}/images/${image}.svg -o ${DESTINATION}/MarkerImage/${image}.png
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE ${work})
