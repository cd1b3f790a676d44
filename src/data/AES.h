// The save-data cipher: AES-256-CBC with PKCS7 padding, a fixed key and IV from the build settings
// (KOIKOI_SAVE_KEY, KOIKOI_SAVE_IV). Nothing is stored with the cipher text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/Bytes.h"

namespace koikoi::Crypt {

class AES {
public:
    // Byte form: the result is reset first; a failure throws CipherError and leaves it empty.
    static void Encrypt(ByteView bytes, std::optional<Bytes>& result);
    static void Decrypt(ByteView bytes, std::optional<Bytes>& result);

    // Text form: Base64 of the cipher text of the text's UTF-8 bytes, and back. Decrypt trims NUL
    // characters from both ends of the plain text; it throws Base64Error for text that is not Base64.
    static void Encrypt(std::string_view text, std::optional<std::string>& result);
    static void Decrypt(std::string_view text, std::optional<std::string>& result);

    // Value-returning shorthands of the byte form.
    static Bytes Encrypt(ByteView bytes);
    static Bytes Decrypt(ByteView bytes);
};

}  // namespace koikoi::Crypt
