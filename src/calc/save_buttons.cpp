/*
 * The search and table save buttons run the same save.
 */
#include "calc/save_buttons.h"

#include "output/save_results.h"

namespace quenzar {

void onSearchSaveClicked() { saveResults(); }
void onTableSaveClicked() { saveResults(); }

}  // namespace quenzar
