/*
 * Applies the timer steps to the working variables; computeOutput reads the cycleUs that
 * computeCycle stores.
 */
#include "calc/timer_math.h"

#include "calc/working_variables.h"

namespace quenzar {

void computeCycle() { cycleUs = cycleOf(crystalMHz); }

void computeOutput(double modulus, std::int32_t timerValue) {
  periodUs = periodOf(modulus, timerValue, cycleUs);
  outputKHz = outputOf(periodUs);
}

}  // namespace quenzar
