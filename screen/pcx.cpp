// The loader reads only what such a picture uses and validates nothing: the
// header is skipped, the marker byte is not compared with 12.
#include "screen/pcx.h"

#include <algorithm>
#include <vector>

#include "platform/run_error.h"
#include "screen/dac.h"

namespace velokin {

namespace {

// Sites of the run-time error stop in this module, for the report.
constexpr uint16_t PcxSegment = 0x0002;
constexpr CodePosition NoMemoryForBuffer{PcxSegment, 0x0010};
constexpr CodePosition OpenFailed{PcxSegment, 0x0020};
constexpr CodePosition SeekFailed{PcxSegment, 0x0030};
constexpr CodePosition SizeFailed{PcxSegment, 0x0040};
constexpr CodePosition ReadFailed{PcxSegment, 0x0050};
constexpr CodePosition ShortRead{PcxSegment, 0x0051};
constexpr CodePosition CloseFailed{PcxSegment, 0x0060};

// The coded stream with zeros past its end, so short data decode as black
// instead of reading beyond the buffer.
class CodeReader {
 public:
  CodeReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t At(size_t pos) const { return pos < size_ ? data_[pos] : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
};

}  // namespace

void DecodePcxData(const uint8_t* data, size_t size, Palette& palette, Screen& destination) {
  const CodeReader codes(data, std::min<size_t>(size, PcxWorkBufferBytes));
  // The position is 16-bit like the work buffer's index; within 64,000 bytes
  // of data it never wraps before the reader runs into the zeros.
  size_t pos = 0;
  for (uint32_t row = 0; row < ScreenHeight; ++row) {
    const uint32_t rowStart = row * ScreenWidth;
    uint32_t x = 0;
    while (x < ScreenWidth) {
      const uint8_t code = codes.At(pos);
      if (code >= 192) {
        const uint32_t count = code & 63u;
        const uint8_t value = codes.At(pos + 1);
        // Written whole: the excess lands in the next row (which overwrites
        // it) or, after the last row, in the hidden band, at most 64,061.
        std::fill_n(destination.begin() + rowStart + x, count, value);
        x += count;
        pos += 2;
      } else {
        destination[rowStart + x] = code;
        x += 1;
        pos += 1;
      }
    }
  }
  pos += 1;  // the marker byte
  for (size_t k = 0; k < palette.size(); ++k) {
    palette[k] = static_cast<uint8_t>(codes.At(pos + k) >> 2);
  }
}

void DecodePcxFile(Platform& platform, const std::string& fileName, Palette& palette, Screen& destination) {
  if (!platform.HeapReserve(PcxWorkBufferBytes)) {
    RunError(platform, RunErrorHeapOverflow, NoMemoryForBuffer);
  }
  // Cleared, so coded data that end early decode as colour 0.
  std::vector<uint8_t> buffer(PcxWorkBufferBytes, 0);

  FileHandle file = 0;
  // Read-only: the loader never writes, so a write-protected picture loads.
  if (int error = platform.OpenFile(fileName, file)) {
    RunError(platform, error, OpenFailed);
  }
  if (int error = platform.SeekFile(file, PcxHeaderBytes)) {
    RunError(platform, error, SeekFailed);
  }
  uint32_t fileSize = 0;
  if (int error = platform.FileSize(file, fileSize)) {
    RunError(platform, error, SizeFailed);
  }
  // A file shorter than its header has nothing to read at byte 128 and fails
  // as a short read. More than the buffer holds is read only up to its end,
  // never past it.
  const uint32_t toRead =
      fileSize >= PcxHeaderBytes ? std::min(fileSize - PcxHeaderBytes, PcxWorkBufferBytes) : PcxWorkBufferBytes;
  uint32_t bytesRead = 0;
  if (toRead > 0) {
    if (int error = platform.ReadFile(file, buffer.data(), toRead, bytesRead)) {
      RunError(platform, error, ReadFailed);
    }
    if (bytesRead < toRead) {
      RunError(platform, RunErrorDiskRead, ShortRead);
    }
  }
  if (int error = platform.CloseFile(file)) {
    RunError(platform, error, CloseFailed);
  }

  DecodePcxData(buffer.data(), bytesRead, palette, destination);
  platform.HeapRelease(PcxWorkBufferBytes);
}

void LoadPcxPicture(Platform& platform, const std::string& fileName) {
  Palette palette{};
  DecodePcxFile(platform, fileName, palette, platform.VideoMemory());
  LoadDacPalette(platform, palette);
}

}  // namespace velokin
