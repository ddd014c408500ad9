/*
 * An errno with a DOS meaning of its own decides the result alone; only the others fall back on
 * the operation that failed.
 */
#include "platform/services/dos_errors.h"

#include <cerrno>

#include "platform/platform.h"

namespace velokin {

int DosErrorFromErrno(int error, FileOperation operation) {
  switch (error) {
    case ENOENT: return DosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DosPathNotFound;
    case EMFILE:
    case ENFILE: return DosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return DosAccessDenied;
    case EBADF: return DosInvalidHandle;
    default: break;
  }
  // EIO matches no case above, so it becomes a read fault from a read but a seek error from a
  // seek.
  switch (operation) {
    case FileOperation::Open: return DosAccessDenied;
    case FileOperation::Seek:
    case FileOperation::Size: return DosSeekError;
    case FileOperation::Read: return DosReadFault;
    case FileOperation::Close: return DosInvalidHandle;
  }
  return DosAccessDenied;
}

}  // namespace velokin
