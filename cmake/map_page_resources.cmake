# SPDX-License-Identifier: GPL-3.0-or-later
# Script mode: writes OUTPUT, the C++ source of MapPageHead, MapPageScript and MapPageTail, from the
# page sources in PAGE_DIR, every piece with CR LF line ends. The same texts go to TEXT_DIR as
# head.txt, script.txt and tail0.txt..tail8.txt for the page tests.
# In: PAGE_DIR, SCRIPTS (the script parts in order, joined by commas), OUTPUT, TEXT_DIR.

function(read_page_file name out)
  file(READ ${PAGE_DIR}/${name} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes TEXT (LF line ends) to TEXT_DIR/FILE with CR LF, and sets OUT to a C++ string literal of
# its bytes.
function(emit_piece text file out)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${TEXT_DIR}/${file} "${text}")
  file(READ ${TEXT_DIR}/${file} hex HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  set(${out} "\"${escaped}\"" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${TEXT_DIR})

read_page_file(head.html head)
emit_piece("${head}" head.txt head_literal)

read_page_file(style.css script)
string(APPEND script "</style>\n<script type=\"text/javascript\">\n")
string(REPLACE "," ";" SCRIPTS "${SCRIPTS}")
foreach(part IN LISTS SCRIPTS)
  read_page_file(${part} text)
  string(APPEND script "${text}")
endforeach()
emit_piece("${script}" script.txt script_literal)

read_page_file(tail.html template)
read_page_file(tail_texts.json texts)
string(JSON languages LENGTH "${texts}")
if(NOT languages EQUAL 9)
  message(FATAL_ERROR "tail_texts.json must list the nine map languages, it lists ${languages}")
endif()
set(tail_literals "")
math(EXPR last "${languages} - 1")
foreach(language RANGE ${last})
  string(JSON entry GET "${texts}" ${language})
  string(JSON keys LENGTH "${entry}")
  math(EXPR lastKey "${keys} - 1")
  set(tail "${template}")
  foreach(index RANGE ${lastKey})
    string(JSON key MEMBER "${entry}" ${index})
    string(JSON value GET "${entry}" ${key})
    string(REPLACE "@${key}@" "${value}" tail "${tail}")
  endforeach()
  string(REGEX MATCH "@[A-Za-z0-9]+@" unfilled "${tail}")
  if(unfilled)
    message(FATAL_ERROR "tail_texts.json: language ${language} has no text for ${unfilled}")
  endif()
  emit_piece("${tail}" tail${language}.txt literal)
  string(APPEND tail_literals "    std::string_view(${literal}, sizeof(${literal}) - 1),\n")
endforeach()

file(WRITE ${OUTPUT}.tmp "// Generated from src/map/page by cmake/map_page_resources.cmake. Do not edit.
#include \"map/map_page_resources.h\"

#include <array>

namespace wayloom {

std::string_view MapPageHead() {
  static constexpr char kText[] = ${head_literal};
  return {kText, sizeof(kText) - 1};
}

std::string_view MapPageScript() {
  static constexpr char kText[] = ${script_literal};
  return {kText, sizeof(kText) - 1};
}

std::string_view MapPageTail(int language) {
  static constexpr std::array<std::string_view, 9> kTails = {
${tail_literals}  };
  return kTails.at(static_cast<std::size_t>(language));
}

}  // namespace wayloom
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
