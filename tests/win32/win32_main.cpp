// The window tests run on the thread that owns the windows, in the
// floating-point state and with the common controls the program sets up.

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "arithmetic/float_environment.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  INITCOMMONCONTROLSEX common{};
  common.dwSize = sizeof(common);
  common.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
  InitCommonControlsEx(&common);
  quenzar::setFloatingPointState();
  return RUN_ALL_TESTS();
}
