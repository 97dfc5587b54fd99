#pragma once
// The two 保存结果 buttons: each saves the results box through the save
// dialog.

namespace quenzar {

// Clicked handlers of 保存结果 and 保存结果1; both run saveResults.
void onSearchSaveClicked();
void onTableSaveClicked();

}  // namespace quenzar
