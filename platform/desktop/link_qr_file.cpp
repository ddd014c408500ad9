/*
 * Encodes the link and renders it in memory before the file is opened, so a refused link leaves an
 * existing file as it was.
 */
#include "platform/desktop/link_qr_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "codec/outside_text.h"
#include "qr/link_qr.h"

namespace velokin {

std::string WriteLinkQr(const std::string& link, const std::string& path) {
  // On paper the link cannot lean on a page it was opened from.
  if (link.rfind("https://", 0) != 0 && link.rfind("http://", 0) != 0) {
    return "a QR code needs the page's whole address: --link https://...";
  }
  std::string error;
  const std::optional<QrCode> code = LinkQrCode(link, error);
  if (!code) {
    return error;
  }
  std::string bytes;
  // Case counts: "a.svg" gives an SVG, while "a.SVG" or any other ending gives a PNG.
  if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0) {
    bytes = QrSvg(*code);
  } else {
    const std::vector<uint8_t> png = QrPng(*code);
    bytes.assign(png.begin(), png.end());
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows only after it; the test below covers
  // open, write and close alike.
  out.close();
  if (!out) {
    return "cannot write " + OutsideText(path) + ": " + std::strerror(errno);
  }
  return "";
}

}  // namespace velokin
