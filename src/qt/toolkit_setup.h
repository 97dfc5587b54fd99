#pragma once
// What the toolkit is told before and after it starts, so that it keeps to
// the program's rules: nothing read from or written to settings files, and
// its own texts (dialogs, context menus) in Simplified Chinese whatever the
// user's locale.

class QApplication;

namespace quenzar::qt {

// Before the toolkit starts: every settings file the toolkit would use (the
// file dialog keeps its folder history in one) points at a place where no
// file can exist, so nothing is read and nothing is written.
void keepNoSettings();

// Once the toolkit runs: its texts in Simplified Chinese, from the
// toolkit's installed translations. False when they are not installed; the
// texts then stay English.
bool installChineseTexts(QApplication& app);

}  // namespace quenzar::qt
