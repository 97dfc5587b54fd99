# The WebAssembly build (make web, scripts/test-web.sh) with Debian's
# emscripten: the page, and the core and handler tests run under node.
# What that toolchain lacks is made up for here, never in the code:
#  - std::bit_cast and the floating-point std::to_chars: a header forced into
#    every file (compat/standard_library_gaps.h), with an exact
#    fixed-format to_chars of its own (src/compat/);
#  - exceptions are off unless asked for: the runs catch std::bad_alloc
#    when the results no longer fit, so they are on, at compile and link;
#  - long double is the 128-bit format, so the x87 reference is simply not
#    built (arithmetic/x87_extended.h); the double unit's corrected result is the
#    one taken, never that wide format;
#  - its linker runs node scripts that need the Debian node modules.

set(QUENZAR_GUI OFF CACHE BOOL "" FORCE)
set(QUENZAR_BENCH OFF CACHE BOOL "" FORCE)
# A page has no terminal: the command-line program is not built for it.
set(QUENZAR_CLI OFF CACHE BOOL "" FORCE)

# Optimised across files: the runs' arithmetic and number texts are spread
# over the core's small files, and without inlining between them a run
# takes twice as long here as it does with it.
set(CMAKE_BUILD_TYPE Release)

# Exceptions are caught only in the procedures that catch them: the two
# runs and the save, which catch std::bad_alloc, and the page's own code
# that catches it or holds a large text while it may be thrown. Everywhere
# else a call is a plain call: with this toolchain's exceptions, a call
# that may be caught goes out to the page's script and back, which made a
# search a third slower. A throw passes through the other procedures
# without their clean-up, which only ever happens when memory has run out.
# tests/web/caught_in_handlers_test.cpp holds this list to the handlers.
set(QUENZAR_CATCHING_PROCEDURES
  _ZN7quenzar20onSearchStartClickedEv                      # onSearchStartClicked()
  _ZN7quenzar19onTableStartClickedEv                       # onTableStartClicked()
  _ZN7quenzar11saveResultsEv                               # saveResults()
  _ZN7quenzar3web11WebControls11appendToEndENSt3__217basic_string_viewIcNS2_11char_traitsIcEEEES6_
  _ZN7quenzar3web11WebControls4textENSt3__217basic_string_viewIcNS2_11char_traitsIcEEEE
  _ZN7quenzar3web4page4textEi
  _ZN7quenzar3web4page14showSaveDialogERKNS1_10SaveDialogE)
string(JOIN "," QUENZAR_CATCHING_LIST ${QUENZAR_CATCHING_PROCEDURES})

add_compile_options(
  -flto
  -fexceptions
  "-sEXCEPTION_CATCHING_ALLOWED=[${QUENZAR_CATCHING_LIST}]"
  "SHELL:-include ${CMAKE_SOURCE_DIR}/src/compat/standard_library_gaps.h")

# Memory grows on demand up to the 2 GiB of a 32-bit heap; a failed
# allocation throws std::bad_alloc instead of ending the program. Test
# programs load their WebAssembly synchronously (node's fetch cannot read a
# file path); the page sets its own loading.
add_link_options(
  -flto
  -fexceptions
  "-sEXCEPTION_CATCHING_ALLOWED=[${QUENZAR_CATCHING_LIST}]"
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=2147483648
  -sABORTING_MALLOC=0
  -sWASM_ASYNC_COMPILATION=0)

set(QUENZAR_NODE_PATH /usr/share/nodejs CACHE PATH "Node modules emscripten's linker needs")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${QUENZAR_NODE_PATH})

# The tests run under node as it is: the toolchain file's default adds an
# option for wasm threads that current node no longer knows.
find_program(QUENZAR_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUENZAR_NODE} CACHE FILEPATH "" FORCE)
