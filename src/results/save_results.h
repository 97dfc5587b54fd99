#pragma once
// Saving the results box 编辑框1 to a GBK text file chosen in the save dialog
// (kResultsDialog, which 通用对话框1 carries). The file holds the box's text
// byte for byte: GBK, lines ending in CR LF as the runs appended them, no
// byte-order mark, nothing added. A failed save keeps the old file whole and says so in one box; a
// cancelled dialog is silent.

#include <optional>
#include <string>
#include <string_view>

#include "results/save_dialog_request.h"
#include "seam/desktop.h"

namespace quenzar {

// The settings of the save's dialog, which the window's dialog holder
// 通用对话框1 carries. GBK, like every text the save works with.
inline constexpr FileDialogSettings kResultsDialog{
    .kind = 1,
    .title = "\xb1\xa3\xb4\xe6\xbd\xe1\xb9\xfb",  // "保存结果"
    .fileName = "\xd5\xd2\xb5\xbd\xb5\xc4\xbe\xa7\xd5\xf1\xc6\xb5\xc2\xca\xba\xcd\xb6\xa8\xca\xb1"
                "\xc6\xf7\xd6\xb5",              // "找到的晶振频率和定时器值"
    .filter = "\xce\xc4\xb1\xbe\xce\xc4\xb5\xb5|*.txt",  // "文本文档|*.txt"
    .initialFilter = 0,
    .initialFolder = "d:\\",
    .defaultExtension = ".txt",
    .createPrompt = false,
    .fileMustExist = true,
    .overwritePrompt = true,
    .pathMustExist = true,
    .keepCurrentFolder = false,
};

// Shows the save dialog of kResultsDialog and writes the whole text of 编辑框1 to
// the chosen file. A failed write shows one error box naming the file and
// the reason; a cancelled dialog changes nothing and shows nothing.
void saveResults();

// The file last chosen in the window now attached, if any.
std::optional<ChosenFile> lastChosenFile();

// The file name setting of a dialog holder in the window now attached, as
// the window's texts show it: the full path last chosen in this window, or
// else the layout's proposed name.
std::string dialogFileName(const FileDialogSettings& settings);

// Shows the dialog of a file dialog holder. True when the user confirmed a
// file; then lastChosenFile gives it. Otherwise nothing changes.
bool openSaveDialog(const FileDialogSettings& settings);

// Replaces the file at path with bytes. False, with the reason in
// gbkReason, when the path is empty or the file could not be written.
bool writeBytesToFile(std::u16string_view path, std::string_view bytes, std::string& gbkReason);

}  // namespace quenzar
