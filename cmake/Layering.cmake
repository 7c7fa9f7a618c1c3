# The layering of src/, checked from the sources by a test (tests/CMakeLists.txt):
#
#   - game folders (every folder but engine/, platform/ and app/) include platform/ and other
#     game folders, never engine/;
#   - platform/ includes only itself; nothing includes app/;
#   - no cycle between folders, except inside one module that lives in two folders;
#   - a names header (a file ending in "_names.h": the fixed names a folder shares) is a leaf,
#     including nothing of the game, so any game folder may include it without a dependency;
#     and it holds constants only, so that the leaf stays a leaf;
#   - every file is scanned, whatever its ending, and an include never climbs with "..", here
#     or in the other trees of C++ (the server, the tests...): a file is named from the top of
#     its tree, where the rules can see which folder it is in. No links, no include through a
#     macro, for the same reason.
#
# The colouring screen is that module: drawing_board/ (the board's controller, tools, strokes,
# history) and colouring/ (the picture, its fills and the camera) call each other at every step
# of a colouring, so they are one module on purpose, kept in two folders for size. Other game
# folders reach the board through small interfaces (drawing_board/board_links.h).
#
# Script mode:  cmake -DPP_LAYERING_ROOT=<src> [-DPP_LAYERING_PLAIN_ROOTS=<dir>,<dir>...]
#                     -P Layering.cmake     checks that tree, and the includes of the others
#               cmake -DPP_LAYERING_SELF_TEST=<dir> -P Layering.cmake  checks the check on small
#                                                                      trees made under <dir>

cmake_minimum_required(VERSION 3.25)

set(PP_LAYERING_ENGINE_SIDE engine app)
set(PP_LAYERING_MODULES "colouring_screen:colouring,drawing_board")

# The module a folder belongs to: its own name unless PP_LAYERING_MODULES groups it.
function(pp_layering_module folder out_var)
  set(result ${folder})
  foreach(entry IN LISTS PP_LAYERING_MODULES)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 module)
    list(GET parts 1 members)
    string(REPLACE "," ";" members "${members}")
    if(folder IN_LIST members)
      set(result ${module})
    endif()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# The text of a source file as its directives read: continued lines joined and block comments
# blanked, so that neither can hide an include from the scan. A line comment cannot: a
# directive starts its line.
function(pp_layering_source_text path out_var)
  file(READ "${path}" text)
  string(REPLACE "\\\n" "" text "${text}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Sets out_var to the faults of the includes of every file under root that reach their file
# through "..": they name a file by where the including file sits, out of sight of rules kept
# by folder, and the compiler follows them past any include path. Also faults links (a link
# makes one folder's file appear in another) and includes named through a macro. Each fault
# names the file relative to label.
function(pp_layering_plain_faults root label out_var)
  get_filename_component(root "${root}" ABSOLUTE)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  list(SORT files)
  set(errors)
  foreach(file IN LISTS files)
    if(IS_SYMLINK ${root}/${file})
      list(APPEND errors "${label}${file}: is a link, but a source lives in one folder only")
      continue()
    endif()
    pp_layering_source_text(${root}/${file} text)
    string(REGEX MATCHALL "\n[ \t]*#[ \t]*include(_next)?[^\n]*" lines "\n${text}")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(NOT line MATCHES "^#[ \t]*include(_next)?[ \t]*[\"<]")
        list(APPEND errors "${label}${file}: '${line}' names its file through a macro, which hides its folder")
      elseif(line MATCHES "^#[ \t]*include(_next)?[ \t]*[\"<]([^\">]*/)?\\.\\.(/|[\">])")
        list(APPEND errors "${label}${file}: '${line}' climbs with \"..\", but a file is named from the top of its tree")
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${errors}" PARENT_SCOPE)
endfunction()

# Sets out_var to the faults of a names header's text: it holds constants only (constexpr
# values and using-declarations of constants named kSomething), no functions, types or state.
function(pp_layering_names_faults path file out_var)
  pp_layering_source_text(${path} text)
  string(REGEX REPLACE "\"([^\"\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  set(errors)
  string(REGEX MATCHALL "\n[ \t]*#[^\n]*" directives "\n${text}")
  foreach(d IN LISTS directives)
    string(STRIP "${d}" d)
    if(NOT d MATCHES "^#[ \t]*(pragma[ \t]+once|include)([ \t\"<]|$)")
      list(APPEND errors "${file}: '${d}' is not a constant, but a names header holds constants only")
    endif()
  endforeach()
  string(REGEX REPLACE "\n[ \t]*#[^\n]*" "\n" text "\n${text}")
  string(REGEX REPLACE "namespace[ \t\n]+[A-Za-z0-9_:]+[ \t\n]*{" ";" text "${text}")
  string(REGEX REPLACE "\n[ \t]*}" "\n;" text "${text}")
  while(NOT text STREQUAL "")
    string(FIND "${text}" ";" at)
    if(at EQUAL -1)
      set(statement "${text}")
      set(text "")
    else()
      string(SUBSTRING "${text}" 0 ${at} statement)
      math(EXPR at "${at} + 1")
      string(SUBSTRING "${text}" ${at} -1 text)
    endif()
    string(REGEX REPLACE "[ \t\n]+" " " statement "${statement}")
    string(STRIP "${statement}" statement)
    if(statement STREQUAL "")
      continue()
    endif()
    if(statement MATCHES "^((inline|static) )*constexpr [^=(]+=" AND
       NOT statement MATCHES "\\][ ]?[({]" AND NOT statement MATCHES "^[^=]*operator")
      continue()
    endif()
    if(statement MATCHES "^using [A-Za-z0-9_:]*::k[A-Z0-9][A-Za-z0-9_]*$")
      continue()
    endif()
    string(SUBSTRING "${statement}" 0 60 shown)
    list(APPEND errors "${file}: '${shown}' is not a constant, but a names header holds constants only")
  endwhile()
  set(${out_var} "${errors}" PARENT_SCOPE)
endfunction()

# Sets out_var to the list of layering faults of the tree at root (empty when it is sound).
function(pp_layering_check root out_var)
  get_filename_component(root "${root}" ABSOLUTE)
  pp_layering_plain_faults(${root} "" errors)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  list(SORT files)
  set(nodes)
  set(edges)
  foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" from "${file}")
    if(from STREQUAL file OR IS_SYMLINK ${root}/${file})
      continue()
    endif()
    if(file MATCHES "_names\\.h$")
      pp_layering_names_faults(${root}/${file} ${file} names_errors)
      list(APPEND errors ${names_errors})
    endif()
    pp_layering_source_text(${root}/${file} text)
    string(REGEX MATCHALL "\n[ \t]*#[ \t]*include(_next)?[ \t]*[\"<][A-Za-z0-9_]+/[^\n]*" lines "\n${text}")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^\n[ \t]*#[ \t]*include(_next)?[ \t]*[\"<]([A-Za-z0-9_]+)/.*" "\\2" to "${line}")
      if(NOT IS_DIRECTORY ${root}/${to})
        continue()
      endif()
      set(to_names OFF)
      if(line MATCHES "_names\\.h[\">]")
        set(to_names ON)
      endif()
      if(file MATCHES "_names\\.h$" AND NOT to STREQUAL "platform" AND NOT to_names)
        list(APPEND errors "${file}: includes ${to}/, but a names header includes nothing of the game")
      endif()
      if(to STREQUAL from OR to_names)
        continue()
      endif()
      if(to STREQUAL "engine" AND NOT from IN_LIST PP_LAYERING_ENGINE_SIDE)
        list(APPEND errors "${file}: includes ${to}/, but game code sees the engine through platform/ only")
      elseif(from STREQUAL "platform")
        list(APPEND errors "${file}: includes ${to}/, but platform/ headers include only platform/")
      elseif(to STREQUAL "app")
        list(APPEND errors "${file}: includes app/, which nothing includes")
      endif()
      pp_layering_module(${from} from_module)
      pp_layering_module(${to} to_module)
      if(from_module STREQUAL to_module)
        continue()
      endif()
      list(APPEND nodes ${from_module} ${to_module})
      if(NOT "${from_module}>${to_module}" IN_LIST edges)
        list(APPEND edges "${from_module}>${to_module}")
        list(APPEND next_${from_module} ${to_module})
        set(why_${from_module}__${to_module} "${file}")
      endif()
    endforeach()
  endforeach()

  # A node on a cycle reaches itself; walk breadth-first from each node and report the first
  # way back, with one including file per step.
  list(REMOVE_DUPLICATES nodes)
  set(reported)
  foreach(start IN LISTS nodes)
    if(start IN_LIST reported)
      continue()
    endif()
    set(queue ${next_${start}})
    set(seen ${queue})
    foreach(n IN LISTS queue)
      set(pred_${n} ${start})
    endforeach()
    set(found OFF)
    while(queue AND NOT found)
      list(POP_FRONT queue n)
      if(n STREQUAL start)
        set(found ON)
        break()
      endif()
      foreach(m IN LISTS next_${n})
        if(NOT m IN_LIST seen)
          list(APPEND seen ${m})
          list(APPEND queue ${m})
          set(pred_${m} ${n})
        endif()
      endforeach()
    endwhile()
    if(found)
      set(path)
      set(at ${start})
      while(TRUE)
        set(before ${pred_${at}})
        list(PREPEND path "${before} -> ${at} (${why_${before}__${at}})")
        list(APPEND reported ${at})
        set(at ${before})
        if(at STREQUAL start)
          break()
        endif()
      endwhile()
      list(JOIN path ", " path)
      list(APPEND errors "cycle between folders: ${path}")
    endif()
    foreach(n IN LISTS nodes)
      unset(pred_${n})
    endforeach()
  endforeach()
  set(${out_var} "${errors}" PARENT_SCOPE)
endfunction()

# Writes a small tree under dir: each argument is "path=include target".
function(pp_layering_write_tree dir)
  file(REMOVE_RECURSE ${dir})
  foreach(entry IN LISTS ARGN)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 target)
    file(APPEND ${dir}/${path} "#include \"${target}\"\n")
  endforeach()
endfunction()

function(pp_layering_expect dir expected_fault)
  pp_layering_check(${dir} faults)
  if(expected_fault STREQUAL "")
    if(faults)
      message(FATAL_ERROR "layering self-test: ${dir} should pass but reports: ${faults}")
    endif()
  elseif(NOT faults MATCHES "${expected_fault}")
    message(FATAL_ERROR "layering self-test: ${dir} should report '${expected_fault}' but reports: '${faults}'")
  endif()
endfunction()

if(DEFINED PP_LAYERING_ROOT)
  pp_layering_check(${PP_LAYERING_ROOT} faults)
  string(REPLACE "," ";" plain_roots "${PP_LAYERING_PLAIN_ROOTS}")
  foreach(plain IN LISTS plain_roots)
    get_filename_component(name "${plain}" NAME)
    pp_layering_plain_faults(${plain} "${name}/" plain_faults)
    list(APPEND faults ${plain_faults})
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "layering: the folders of ${PP_LAYERING_ROOT} break their rules:\n  ${text}")
  endif()
  message(STATUS "layering: sound")
elseif(DEFINED PP_LAYERING_SELF_TEST)
  string(RANDOM LENGTH 8 tag)
  set(work ${PP_LAYERING_SELF_TEST}/layering_${tag})
  set(base "engine/world.cpp=platform/scene.h" "platform/scene.h=platform/types.h"
           "app/main.cpp=engine/world.h" "scenes/menu.cpp=shell/menu.h" "shell/menu.h=platform/ui.h")
  # A sound tree passes, with sources of several endings, a names header with every kind of
  # constant and comments that look like code, and an address in a string.
  pp_layering_write_tree(${work}/sound ${base}
    "colouring/a.cpp=drawing_board/b.h" "drawing_board/b.cpp=colouring/a.h"
    "shell/sdl.cpp=SDL2/SDL.h" "shell/sdl.cc=platform/ui.h" "shell/table.inc=shell/menu.h"
    "puzzle/puzzle_names.h=game_server_protocol.h")
  file(APPEND ${work}/sound/puzzle/puzzle_names.h [=[
// The puzzle's names. A comment may say int Parse(const char* text); and /* so may this:
// void Run(); */
#pragma once
#include <cstdint>
#include "platform/types.h"
namespace puzzle::names {
inline constexpr const char* kHome = "http://example.org/a;b";  // the site; void F();
inline constexpr int kPieces[] = {12, 24,
                                  48};
static constexpr std::uint32_t kSeed = 7;
using protocol::kIdField;
}  // namespace puzzle::names
]=])
  pp_layering_expect(${work}/sound "")
  pp_layering_write_tree(${work}/engine ${base} "puzzle/board.cpp=engine/world.h")
  pp_layering_expect(${work}/engine "puzzle/board.cpp: includes engine/")
  pp_layering_write_tree(${work}/platform ${base} "platform/ui.h=shell/menu.h")
  pp_layering_expect(${work}/platform "platform/ui.h: includes shell/")
  pp_layering_write_tree(${work}/cycle ${base} "shell/menu.cpp=ads/ad.h" "ads/ad.cpp=promo/p.h"
    "promo/p.cpp=shell/menu.h")
  pp_layering_expect(${work}/cycle "cycle between folders: .*shell -> ads \\(shell/menu.cpp\\)")
  pp_layering_write_tree(${work}/names ${base} "shell/shell_names.h=platform/types.h"
    "colouring/a.cpp=shell/shell_names.h" "shell/menu.cpp=colouring/a.h")
  pp_layering_expect(${work}/names "")
  pp_layering_write_tree(${work}/names_leaf ${base} "shell/shell_names.h=shell/menu.h")
  pp_layering_expect(${work}/names_leaf "shell/shell_names.h: includes shell/, but a names header")
  pp_layering_write_tree(${work}/module_cycle ${base} "colouring/a.cpp=shell/menu.h"
    "shell/menu.cpp=drawing_board/b.h" "drawing_board/b.h=platform/ui.h")
  pp_layering_expect(${work}/module_cycle "cycle between folders: .*colouring_screen -> shell")

  # Ways round the rules that the compiler accepts: a climb out of the folder, from the
  # including file or from a folder of the include path, in either kind of include.
  foreach(climb "../engine/world.h" "puzzle/../engine/world.h" "puzzle/./../engine/world.h"
                "..")
    pp_layering_write_tree(${work}/climb ${base} "puzzle/board.cpp=${climb}")
    pp_layering_expect(${work}/climb "puzzle/board.cpp: '#include \"${climb}\"' climbs")
  endforeach()
  pp_layering_write_tree(${work}/climb_angle ${base})
  file(WRITE ${work}/climb_angle/puzzle/board.h "#include <puzzle/../engine/world.h>\n")
  pp_layering_expect(${work}/climb_angle "puzzle/board.h: '#include <puzzle/../engine/world.h>' climbs")
  # Sources of any ending are read.
  foreach(ending cc cxx hpp hh ipp inl inc mm c)
    pp_layering_write_tree(${work}/ending ${base} "puzzle/board.${ending}=engine/world.h")
    pp_layering_expect(${work}/ending "puzzle/board.${ending}: includes engine/")
  endforeach()
  # A directive split over lines, or with a comment inside it, is still read.
  pp_layering_write_tree(${work}/spliced ${base})
  file(WRITE ${work}/spliced/puzzle/board.cpp "#include \\\n  \"engine/world.h\"\n")
  pp_layering_expect(${work}/spliced "puzzle/board.cpp: includes engine/")
  pp_layering_write_tree(${work}/commented ${base})
  file(WRITE ${work}/commented/puzzle/board.cpp "# /* the world */ include \"engine/world.h\"\n")
  pp_layering_expect(${work}/commented "puzzle/board.cpp: includes engine/")
  # A file named through a macro, or a link to another folder's file, hides where it is.
  pp_layering_write_tree(${work}/macro ${base})
  file(WRITE ${work}/macro/puzzle/board.cpp "#define PP_WORLD \"engine/world.h\"\n#include PP_WORLD\n")
  pp_layering_expect(${work}/macro "puzzle/board.cpp: '#include PP_WORLD' names its file through a macro")
  pp_layering_write_tree(${work}/link ${base} "puzzle/board.cpp=puzzle/world.h")
  file(CREATE_LINK ${work}/link/engine/world.cpp ${work}/link/puzzle/world.h SYMBOLIC)
  pp_layering_expect(${work}/link "puzzle/world.h: is a link")
  # A names header with anything but constants: a function, a type, a variable, a lambda, a
  # macro, an alias.
  foreach(not_a_constant
      "std::optional<int> ParseInt(std::string_view text)"
      "struct Field { const char* name@ }"
      "inline int kCount = 0"
      "inline const char* kName = \"Music\""
      "inline constexpr auto kTwice = [](int n) { return 2 * n@ }"
      "constexpr int Twice(int n) { return 2 * n@ }"
      "using Fields = std::vector<std::string>"
      "using namespace protocol")
    pp_layering_write_tree(${work}/names_code ${base})
    string(REPLACE "@" ";" text "${not_a_constant}")
    file(WRITE ${work}/names_code/puzzle/scoreboard_names.h
      "#pragma once\nnamespace scoreboard {\ninline constexpr const char* kIdKey = \"PlayerID\";\n${text};\n}  // namespace scoreboard\n")
    string(SUBSTRING "${text}" 0 12 start)
    string(REGEX REPLACE "([][().*+?^$\\])" "\\\\\\1" start "${start}")
    pp_layering_expect(${work}/names_code "puzzle/scoreboard_names.h: '${start}[^']*' is not a constant")
  endforeach()
  pp_layering_write_tree(${work}/names_macro ${base})
  file(WRITE ${work}/names_macro/puzzle/puzzle_names.h "#pragma once\n#define PP_TWICE(n) (2 * (n))\n")
  pp_layering_expect(${work}/names_macro "puzzle/puzzle_names.h: '#define PP_TWICE")
  # The other trees: only the climb is a fault there, in the form the server's routes had.
  file(REMOVE_RECURSE ${work}/server)
  file(WRITE ${work}/server/src/routes/probe_route.cpp "#include \"../route_registry.h\"\n")
  file(WRITE ${work}/server/src/main.cpp "#include \"routes/probe_route.h\"\n")
  pp_layering_plain_faults(${work}/server "server/" faults)
  if(NOT faults MATCHES "^server/src/routes/probe_route.cpp: '#include \"../route_registry.h\"' climbs[^;]*$")
    message(FATAL_ERROR "layering self-test: the server tree should report its one climb but reports: '${faults}'")
  endif()
  file(REMOVE_RECURSE ${work})
  message(STATUS "layering: the check finds what it should")
endif()
