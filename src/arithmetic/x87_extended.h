#pragma once
// The same regime on the x87 unit, where long double is its 80-bit format:
// the reference that the integer implementation is checked against, and the
// other column of the benchmarks. The program itself never uses it.
//
// Valid only while the unit holds 64-bit precision, round to nearest and
// every exception masked (setFloatingPointState does that).

#include <cfloat>
#include <limits>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define QUENZAR_HAS_X87 1
#else
#define QUENZAR_HAS_X87 0
#endif

#if QUENZAR_HAS_X87

namespace quenzar::x87 {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "the x87 reference needs the 80-bit extended format");

// An operand that lives in memory enters an x87 operation without being
// loaded first, and a signalling not-a-number there is passed on by other
// rules than a loaded one. Going through a register keeps every operand a
// loaded value, as in the integer implementation.
inline Extended loaded(double x) {
  Extended v = x;
#if defined(__GNUC__)
  __asm__ volatile("" : "+t"(v));
#endif
  return v;
}

inline double store(Extended x) { return static_cast<double>(x); }
inline double sum(double a, double b) { return store(loaded(a) + loaded(b)); }
inline double difference(double a, double b) { return store(loaded(a) - loaded(b)); }
inline double product(double a, double b) { return store(loaded(a) * loaded(b)); }
inline double quotient(double a, double b) { return store(loaded(a) / loaded(b)); }
inline Extended unstoredDifference(double a, double b) { return loaded(a) - loaded(b); }

}  // namespace quenzar::x87

#endif
