/*
 * Rebuilds the band's limits from centre and error with full precision and compares them with the
 * limit texts already in the boxes. A notice comes back only when a box limit lies too far from
 * its rebuilt value.
 */
#include "cli/band_rounding.h"

#include <algorithm>
#include <cmath>

#include "arithmetic/extended_precision.h"
#include "calc/timer_math.h"
#include "cli/cli_controls.h"
#include "seam/control_names.h"
#include "text/format_number.h"
#include "text/parse_number.h"

namespace quenzar::cli {

std::string bandRoundingNotice(CliControls& controls) {
  const double centre = parseNumber(controls.text(control::kCentre));
  const double error = parseNumber(controls.text(control::kError));
  // As handlers/tolerance_band.cpp groups it, before the rounding to 2 decimals.
  const double deviation = extended::quotient(extended::product(centre, error), 100.0);
  const double upper = extended::sum(centre, deviation);
  const double lower = extended::difference(centre, deviation);
  const std::string upperText = controls.text(control::kUpper);
  const std::string lowerText = controls.text(control::kLower);
  // The drift allowed is a tenth of the half width, never less than the band test's tolerance:
  // centre 38 and error 1 give a deviation of 0.38 and allow 0.038, while a zero error allows
  // 1e-7.
  const double allowed = std::max(std::fabs(deviation) / 10, compareTolerance);
  if (std::fabs(parseNumber(upperText) - upper) <= allowed && std::fabs(parseNumber(lowerText) - lower) <= allowed) {
    return {};
  }
  // The box texts are ASCII, GBK and UTF-8 alike.
  return "上限和下限像窗口里一样写成了 2 位小数，用的是下限 " + lowerText + "、上限 " + upperText + "KHz；" +
         "中心和误差算出的是 " + formatReal(lower) + " 到 " + formatReal(upper) + "KHz";
}

}  // namespace quenzar::cli
