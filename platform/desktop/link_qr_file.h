// --qr: the greeting's link as a QR code in a file, a PNG or an SVG by the
// file name's ending.
#pragma once

#include <string>

namespace velokin {

// "" when written, else the one line that says why not (a link that is no
// whole http: or https: address, or too long for a code).
std::string WriteLinkQr(const std::string& link, const std::string& path);

}  // namespace velokin
