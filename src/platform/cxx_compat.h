// The C++20 pieces the game uses that not every standard library it is built with has: the
// browser build's library keeps coroutines under std::experimental, has no std::bit_cast and
// converts no floating-point numbers in <charconv>. Code says cxx::coroutine_handle,
// cxx::bit_cast, cxx::to_chars...; with a complete library these are std's own.
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_coroutine)
#include <coroutine>
#define PP_CXX_CORO std
#else
#include <experimental/coroutine>
#define PP_CXX_CORO std::experimental
#endif
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace cxx {

using PP_CXX_CORO::coroutine_handle;
using PP_CXX_CORO::suspend_always;
using PP_CXX_CORO::suspend_never;

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}
#endif

using std::from_chars;
using std::to_chars;

#if !defined(__cpp_lib_to_chars)
namespace detail {

template <class F>
F Read(const char* text, char** end) {
  if constexpr (std::is_same_v<F, float>) {
    return std::strtof(text, end);
  } else {
    return std::strtod(text, end);
  }
}

// Fewest digits that read back as the same number, as std::to_chars gives.
template <class F>
std::to_chars_result Shortest(char* first, char* last, F value, bool fixed) {
  char text[400];
  int n = 0;
  for (int digits = fixed ? 0 : 1; digits <= 400; ++digits) {
    n = std::snprintf(text, sizeof text, fixed ? "%.*f" : "%.*g", digits, static_cast<double>(value));
    if (n < 0 || n >= static_cast<int>(sizeof text)) return {last, std::errc::value_too_large};
    if (Read<F>(text, nullptr) == value) break;
    if (!fixed && digits >= std::numeric_limits<F>::max_digits10) break;
  }
  if (n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(n));
  return {first + n, std::errc{}};
}

template <class F>
std::from_chars_result Parse(const char* first, const char* last, F& value) {
  // Neither a sign of '+', space, nor a hexadecimal prefix is read by std::from_chars.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || *p == '+' || *p == ' ' || (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) ||
      !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, std::errc::invalid_argument};
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const F read = Read<F>(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc{}};
}

}  // namespace detail

inline std::to_chars_result to_chars(char* first, char* last, float value) {
  return detail::Shortest(first, last, value, false);
}
inline std::to_chars_result to_chars(char* first, char* last, double value) {
  return detail::Shortest(first, last, value, false);
}
inline std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format) {
  return detail::Shortest(first, last, value, format == std::chars_format::fixed);
}
inline std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format) {
  return detail::Shortest(first, last, value, format == std::chars_format::fixed);
}
inline std::from_chars_result from_chars(const char* first, const char* last, float& value) {
  return detail::Parse(first, last, value);
}
inline std::from_chars_result from_chars(const char* first, const char* last, double& value) {
  return detail::Parse(first, last, value);
}
#endif

}  // namespace cxx

#undef PP_CXX_CORO
