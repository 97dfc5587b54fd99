#include "qt/application.h"

// The command line is not read (the process takes no arguments).
int main() { return quenzar::qt::runApplication(); }
