#include "win32/application.h"

int main() { return quenzar::runApplication(); }
