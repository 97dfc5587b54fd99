#pragma once
// Doubles to the exact texts the window shows and the results file holds.
// The texts are plain ASCII. Pure: no state, no errors.

#include <cstddef>
#include <string>

namespace quenzar {

// value rounded half away from zero to `decimals` places and written with at
// least that many places after the point ("24.0000", "1e+013.0000").
std::string formatFixed(double value, int decimals);

// The most bytes formatFixed gives with `decimals` places: a sign, 13 digits
// and an exponent ("-1.234567890123e-308", 20 bytes), then a point and the
// places of the fill.
constexpr std::size_t fixedTextMaxSize(int decimals) { return 21 + (decimals > 0 ? decimals : 0); }

// The same text written at `out`, which has room for
// fixedTextMaxSize(decimals) bytes; returns its end. A run writes its titles
// and lines into buffers it reuses.
char* writeFixed(char* out, double value, int decimals);

// The same text by the general route for every value: round, write with
// formatReal, fill. formatFixed takes a shorter route with whole numbers
// wherever that gives the same text; this stays the reference it is held
// against.
std::string formatFixedGeneral(double value, int decimals);

// Up to 13 significant digits, plain between 1e-4 and 1e13, otherwise with a
// signed three-digit exponent ("1e-005"); "1.#INF", "-1.#INF", "-1.#IND",
// "1.#QNAN" for the special values.
std::string formatReal(double value);

}  // namespace quenzar
