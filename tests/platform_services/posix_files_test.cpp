// Files through POSIX, with DOS error numbers, over a scratch directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/dos_errors.h"
#include "platform/services/posix_files.h"
#include "tests/support/child_wait.h"
#include "tests/support/temp_folder.h"

namespace velokin {
namespace {

class PosixFilesTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  const TempFolder folder_;
  // Needs folder_ declared above it, since members are initialised in the order of their
  // declaration.
  const std::string dir_ = folder_.Path();
  PosixFiles files_;
};

TEST_F(PosixFilesTest, OpensSeeksSizesReadsAndCloses) {
  const std::string path = Write("data.bin", "0123456789");
  FileHandle handle = -1;
  ASSERT_EQ(files_.Open(path, handle), 0);
  uint32_t size = 0;
  EXPECT_EQ(files_.Size(handle, size), 0);
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(files_.Seek(handle, 4), 0);
  uint8_t buffer[16] = {};
  uint32_t got = 0;
  EXPECT_EQ(files_.Read(handle, buffer, 3, got), 0);
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "456");
  // The position is 4 + 3 = 7, which leaves 3 of the 10 bytes.
  EXPECT_EQ(files_.Read(handle, buffer, 16, got), 0);  // short at the end: no error
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(files_.Read(handle, buffer, 16, got), 0);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(files_.Seek(handle, 100), 0);  // past the end is allowed, as on DOS
  EXPECT_EQ(files_.Read(handle, buffer, 16, got), 0);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(files_.Close(handle), 0);
  EXPECT_EQ(files_.Close(handle), DosInvalidHandle);
}

TEST_F(PosixFilesTest, ReadsALargeBlockWhole) {
  // More than a 16-bit count can hold, and still one Read has to deliver it all.
  std::string bytes(200000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    // 31 is odd, so the bytes repeat only after 256 and a piece put in the wrong place shows
    // unless it is off by a multiple of 256.
    bytes[i] = static_cast<char>(i * 31);
  }
  const std::string path = Write("big.bin", bytes);
  FileHandle handle = -1;
  ASSERT_EQ(files_.Open(path, handle), 0);
  std::vector<uint8_t> buffer(bytes.size());
  uint32_t got = 0;
  EXPECT_EQ(files_.Read(handle, buffer.data(), static_cast<uint32_t>(buffer.size()), got), 0);
  EXPECT_EQ(got, bytes.size());
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), bytes);
}

TEST_F(PosixFilesTest, OpenFailuresGiveDosNumbers) {
  Write("plain", "x");
  ::mkdir((dir_ + "/sub").c_str(), 0755);
  struct Case {
    std::string name;
    int expected;
  };
  // What is missing decides: the last part of the name gives file not found, a folder before it
  // path not found. The empty name counts as a missing file.
  const Case cases[] = {
      {dir_ + "/missing.001", DosFileNotFound},  {dir_ + "/nodir/missing.001", DosPathNotFound},
      {dir_ + "/plain/inside", DosPathNotFound},  // a file on the way
      {dir_ + "/sub", DosAccessDenied},           // a directory opened as a file
      {dir_ + "/sub/", DosAccessDenied},         {"", DosFileNotFound},
  };
  for (const Case& c : cases) {
    FileHandle handle = -1;
    EXPECT_EQ(files_.Open(c.name, handle), c.expected) << c.name;
    // A failed open leaves the caller's handle as it was.
    EXPECT_EQ(handle, -1) << c.name;
  }
}

// Each open runs in a child process, so one that blocks fails the test
// instead of hanging it.
TEST_F(PosixFilesTest, RefusesWhatIsNotAFileWithoutWaiting) {
  const std::string fifo = dir_ + "/velokin.002";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // A plain open for reading waits on a FIFO until a writer comes. The two devices open at once,
  // so they have to be refused for what they are.
  for (const std::string& name : {fifo, std::string("/dev/null"), std::string("/dev/zero")}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The DOS number travels as the exit status, which holds 0 to 255. _exit ends the child at
    // once, so it neither runs the remaining tests nor flushes output buffers copied from the
    // parent.
    if (child == 0) {
      FileHandle handle = -1;
      ::_exit(files_.Open(name, handle));
    }
    const int code = WaitForChild(child, std::chrono::seconds(10));
    ASSERT_NE(code, -1) << "the open of " << name << " blocked";
    EXPECT_EQ(code, DosAccessDenied) << name;
  }
}

TEST_F(PosixFilesTest, ReadProtectedFileIsAccessDenied) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root reads every file";
  }
  const std::string path = Write("secret", "x");
  ::chmod(path.c_str(), 0);
  FileHandle handle = -1;
  EXPECT_EQ(files_.Open(path, handle), DosAccessDenied);
}

TEST_F(PosixFilesTest, RefusesHandlesItDidNotGiveOut) {
  uint8_t byte = 0;
  // Starts at 7 so that the check for 0 proves a refused Read sets the count.
  uint32_t got = 7;
  uint32_t size = 0;
  // 1 is the console: a stray close must not reach it.
  EXPECT_EQ(files_.Close(1), DosInvalidHandle);
  // 0, 1 and 2 are normally open in the process, so the system would accept them; the refusal has
  // to rest on which handles Open gave out.
  EXPECT_EQ(files_.Read(0, &byte, 1, got), DosInvalidHandle);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(files_.Seek(2, 0), DosInvalidHandle);
  EXPECT_EQ(files_.Size(-1, size), DosInvalidHandle);
  // F_GETFD fails on a closed descriptor, so this shows that 1 outlived the Close above.
  EXPECT_NE(::fcntl(1, F_GETFD), -1);
}

TEST(DosErrorFromErrno, MapsErrnoPerOperation) {
  struct Case {
    int error;
    FileOperation operation;
    int expected;
  };
  // The same errno can give different numbers: EIO is 5 at Open, 25 at Seek, 30 at Read and 6 at
  // Close.
  const Case cases[] = {
      {ENOENT, FileOperation::Open, 2}, {ENOTDIR, FileOperation::Open, 3}, {ENAMETOOLONG, FileOperation::Open, 3},
      {ELOOP, FileOperation::Open, 3},  {EMFILE, FileOperation::Open, 4},  {ENFILE, FileOperation::Open, 4},
      {EACCES, FileOperation::Open, 5}, {EPERM, FileOperation::Open, 5},   {EROFS, FileOperation::Open, 5},
      {EISDIR, FileOperation::Read, 5}, {EBADF, FileOperation::Read, 6},   {EBADF, FileOperation::Seek, 6},
      {EIO, FileOperation::Open, 5},    {EIO, FileOperation::Seek, 25},    {EINVAL, FileOperation::Size, 25},
      {EIO, FileOperation::Read, 30},   {EIO, FileOperation::Close, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosErrorFromErrno(c.error, c.operation), c.expected)
        << "errno " << c.error << " at operation " << static_cast<int>(c.operation);
  }
}

}  // namespace
}  // namespace velokin
