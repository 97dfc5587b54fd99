#include "platform/posix/system_reason.h"

#include <cerrno>

namespace quenzar {

// Every error that opening, writing, syncing, closing and renaming a file,
// or writing to a pipe or a terminal, can give; the C library's own texts
// would be English in the plain locale the program runs in.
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
    case EBADF: return "没有打开，或者不能写入";
    case EINVAL: return "不能这样写入";
    case EAGAIN: return "暂时不能写入（非阻塞的输出已满）";
    case EINTR: return "被信号打断";
    case ENXIO:
    case ENODEV: return "设备不存在";
    case ETXTBSY: return "文件是正在运行的程序";
    case EEXIST: return "文件已经存在";
    case EXDEV: return "不能跨文件系统改名";
    case EMLINK: return "链接太多";
    case ENOTEMPTY: return "文件夹不是空的";
    case ESPIPE: return "不能在这里定位";
    case EOVERFLOW: return "文件太大";
    case EFAULT: return "地址无效";
    case ENOSYS:
    case EOPNOTSUPP: return "这个文件系统不支持这样做";
    case ENOLCK: return "没有可用的锁";
    case ESTALE: return "网络文件已经失效";
    case ETIMEDOUT: return "超时";
    case ECONNRESET:
    case ENOTCONN: return "连接已经断开";
    case ENOBUFS: return "系统缓冲区不够";
    default: return "未知的系统错误（错误号 " + std::to_string(error) + "）";
  }
}

}  // namespace quenzar
