/*
 * Process entry point: hands the whole run to runApplication and returns its exit code.
 */
#include "win32/application.h"

int main() { return quenzar::win32::runApplication(); }
