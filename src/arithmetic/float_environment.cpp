// The floating-point set-up, per platform. The hardware path of the
// arithmetic (arithmetic/fast_extended.h) relies on rounding to nearest, the
// x87 reference on the unit's 64-bit significands; and no exception may
// trap, so that an overflow or a division by zero gives an infinity and
// goes on.

#include "arithmetic/float_environment.h"

#include <cfenv>

#include "arithmetic/x87_extended.h"

#if defined(_WIN32)
#include <float.h>
#elif defined(__GLIBC__) && QUENZAR_HAS_X87
#include <fpu_control.h>
#endif

namespace quenzar {
namespace {

#if QUENZAR_HAS_X87
// The x87 unit: 64-bit significands, round to nearest, every exception
// masked. Needed by the x87 reference; Windows starts it at 53 bits.
void setX87State() {
#if defined(__GLIBC__)
  fpu_control_t word = _FPU_EXTENDED | _FPU_RC_NEAREST | _FPU_MASK_IM | _FPU_MASK_DM |
                       _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
  _FPU_SETCW(word);
#elif defined(__GNUC__)
  // Precision control 11 (64 bits), rounding control 00 (nearest), the six
  // exception masks set.
  const unsigned short word = 0x037F;
  __asm__ volatile("fldcw %0" : : "m"(word));
#else
#error "no way known to set the x87 control word with this compiler"
#endif
}
#endif

// The unit that does double arithmetic (SSE, NEON): exceptions masked.
void maskExceptions() {
#if defined(_WIN32)
  unsigned int current = 0;
  _controlfp_s(&current, _MCW_EM, _MCW_EM);
#elif defined(__GLIBC__)
  fedisableexcept(FE_ALL_EXCEPT);
#else
  // Elsewhere the standard non-stop mode: every exception masked.
  std::fenv_t saved;
  std::feholdexcept(&saved);
#endif
}

}  // namespace

void setFloatingPointState() {
#if QUENZAR_HAS_X87
  setX87State();
#endif
  std::fesetround(FE_TONEAREST);
  maskExceptions();
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace quenzar
