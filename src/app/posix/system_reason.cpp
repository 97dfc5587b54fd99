/*
 * Turns a POSIX error number into a short Chinese reason for the error box.
 */
#include "app/posix/system_reason.h"

#include <cerrno>

namespace quenzar {

std::string systemReason(int error) {
  switch (error) {
    case ENOSPC: return "磁盘空间不够";
    case EDQUOT: return "超出了磁盘配额";
    case EROFS: return "文件系统是只读的";
    case EACCES:
    case EPERM: return "没有权限";
    case ENAMETOOLONG: return "文件名太长";
    case EIO: return "读写磁盘时出错";
    case EFBIG: return "文件太大";
    case ENOENT: return "文件或文件夹不存在";
    case ENOTDIR: return "路径中有一部分不是文件夹";
    case EISDIR: return "这是一个文件夹";
    case ELOOP: return "符号链接太多";
    case EMFILE:
    case ENFILE: return "打开的文件太多";
    case ENOMEM: return "内存不够";
    case EBUSY: return "文件正在使用";
    case EPIPE: return "读取输出的程序已经结束";
    // Any other number reads as a generic system-error text followed by the number in decimal, so
    // no failure goes unexplained.
    default: return "系统错误 " + std::to_string(error);
  }
}

}  // namespace quenzar
