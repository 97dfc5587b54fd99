#pragma once
// Forced into every translation unit of the WebAssembly build (and only
// there): what the standard library of that toolchain lacks, so that the
// core compiles unchanged.
//
//  - std::bit_cast: its compiler has the built-in that the standard one is
//    made of.
//  - std::to_chars for doubles: declared here, defined exactly in
//    fixed_to_chars.cpp (only the fixed format, the one the program uses).

#ifdef __cplusplus

#include <charconv>
#include <type_traits>
#include <version>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
           is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

// The exact decimal text of value with `precision` places after the point,
// rounded half to even on the exact value where it has more places.
// Formats other than fixed give errc::not_supported.
to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                         int precision);

}  // namespace std

#endif
