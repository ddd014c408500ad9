// POSIX errno values as the DOS error numbers the program knows.
//
//   ENOENT                              2 file not found (3 when a directory
//                                         on the way is missing: see Open)
//   ENOTDIR, ENAMETOOLONG, ELOOP        3 path not found
//   EMFILE, ENFILE                      4 too many open files
//   EACCES, EPERM, EROFS, EISDIR        5 access denied (DOS gives it for a
//                                         directory opened as a file too)
//   EBADF                               6 invalid handle
//   anything else                       5 at open, 25 seek error at seek and
//                                         size (DOS takes the size by
//                                         seeking), 30 read fault at read,
//                                         6 at close
#pragma once

namespace velokin {

enum class FileOperation { Open, Seek, Size, Read, Close };

int DosErrorFromErrno(int error, FileOperation operation);

}  // namespace velokin
