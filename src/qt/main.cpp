#include "qt/application.h"

// The one switch read is --tools (application.h).
int main(int argc, char** argv) { return quenzar::qt::runApplication(argc, argv); }
