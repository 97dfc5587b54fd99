#pragma once
// Why a save failed, in the window's language (UTF-8): the reasons that the
// desktop of either front end gives for the save error box.

#include <string_view>

namespace quenzar::save_failure {

inline constexpr std::string_view kFolderMissing = "文件夹不存在";
inline constexpr std::string_view kTargetIsFolder = "这是一个文件夹，不是文件";
inline constexpr std::string_view kReadOnlyFile = "文件是只读的";
// The file takes writes, only not from this user (another's 644 file).
inline constexpr std::string_view kFileNotWritable = "没有写入这个文件的权限";
inline constexpr std::string_view kFolderNotWritable = "没有在这个文件夹里写入的权限";
inline constexpr std::string_view kFileInUse = "文件正被另一个程序使用";
inline constexpr std::string_view kNotCreated = "无法创建文件";
inline constexpr std::string_view kNotOpened = "无法打开文件";
// A failure before the rename: the old file is untouched.
inline constexpr std::string_view kWriteFailed = "写入文件时出错，原来的文件没有改变";
// A failure while writing in place: the file may now be cut short.
inline constexpr std::string_view kInPlaceFailed = "写入文件时出错，文件可能不完整";

}  // namespace quenzar::save_failure
