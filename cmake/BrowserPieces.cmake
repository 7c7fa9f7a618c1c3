# The game is also built for the browser, whose standard library (libc++ 13) lacks some C++20
# pieces; src/ reaches those through platform/cxx_compat.h, or not at all. Checked from the
# sources by a test (tests/CMakeLists.txt), so a change that would break only the browser build
# is caught by the ordinary suite.
#
# Script mode:  cmake -DPP_PIECES_ROOT=<dir> -P BrowserPieces.cmake
#   fails, naming each file and piece, when a .h or .cpp under <dir> uses one.

cmake_minimum_required(VERSION 3.25)

# What the browser's library lacks, and what to write instead.
set(pp_pieces
  "std::bit_cast|cxx::bit_cast"
  "#include <coroutine>|#include \"platform/cxx_compat.h\""
  "std::coroutine_handle|cxx::coroutine_handle"
  "std::suspend_always|cxx::suspend_always"
  "std::suspend_never|cxx::suspend_never"
  "std::format|std::snprintf or streams"
  "#include <format>|std::snprintf or streams"
  "std::ranges::|the algorithms of <algorithm>"
  "std::views::|a loop"
  "#include <ranges>|<algorithm>"
  "#include <source_location>|__FILE__ and __LINE__"
  "std::source_location|__FILE__ and __LINE__"
  "std::jthread|no second thread (the browser build has one)"
  "std::stop_token|no second thread (the browser build has one)")

file(GLOB_RECURSE pp_files ${PP_PIECES_ROOT}/*.h ${PP_PIECES_ROOT}/*.cpp)
set(pp_found "")
foreach(file IN LISTS pp_files)
  if(file MATCHES "/platform/cxx_compat\\.h$")
    continue()
  endif()
  file(READ ${file} text)
  foreach(entry IN LISTS pp_pieces)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} piece)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${entry}" ${after} -1 instead)
    string(FIND "${text}" "${piece}" at)
    if(NOT at EQUAL -1)
      file(RELATIVE_PATH shown ${PP_PIECES_ROOT} ${file})
      string(APPEND pp_found "\n  ${shown}: ${piece} (the browser build lacks it; use ${instead})")
    endif()
  endforeach()
endforeach()
if(pp_found)
  message(FATAL_ERROR "C++ pieces the browser build's standard library lacks:${pp_found}")
endif()
