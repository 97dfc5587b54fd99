/*
 * Both save buttons run the same saveResults, so they behave identically.
 */
#include "handlers/save_buttons.h"

#include "results/save_results.h"

namespace quenzar {

void onSearchSaveClicked() { saveResults(); }
void onTableSaveClicked() { saveResults(); }

}  // namespace quenzar
