// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks), through OpenSSL.
#pragma once

#include <string>
#include <string_view>

#include "data/Bytes.h"

namespace koikoi::Base64 {

std::string Encode(ByteView bytes);

// Throws Base64Error for text that is not canonical-form Base64 (wrong length, characters outside the
// alphabet, misplaced padding, line breaks).
Bytes Decode(std::string_view text);

}  // namespace koikoi::Base64
