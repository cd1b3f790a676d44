/*
 * Encrypts and decrypts save data with AES-256-CBC through OpenSSL. Each public form ends in Run,
 * which builds a new cipher context, feeds the input in one update and lets the final step handle
 * the padding. The text forms wrap this in Base64, encoding after encryption and decoding before
 * decryption. No cipher state survives between calls, and failures leave as exceptions.
 */
#include "data/AES.h"

#include <openssl/evp.h>

#include <memory>

#include "data/Base64.h"
#include "data/SaveCipherConfig.h"
#include "data/StorageError.h"

namespace koikoi::Crypt {

namespace {

// The extra 1 is the terminating NUL of the string literal, which is not part of the key.
static_assert(sizeof(config::kAesKey) == 32 + 1, "the save key must be 32 characters");
static_assert(sizeof(config::kAesIV) == 16 + 1, "the save IV must be 16 characters");

constexpr size_t kBlock = 16;
// EVP_*Update take int lengths.
constexpr size_t kMaxInput = size_t{1} << 30;

// Lets unique_ptr free the context on every way out, including the throws in Run.
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// One fresh cipher object per call.
Context NewContext(bool encrypt) {
    Context ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CipherError("cannot create a cipher context");
    const auto* key = reinterpret_cast<const unsigned char*>(config::kAesKey);
    const auto* iv = reinterpret_cast<const unsigned char*>(config::kAesIV);
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
        throw CipherError("cannot set up AES-256-CBC");
    return ctx;
}

// Padding adds 1 to 16 bytes, so 10 bytes encrypt to 16, and 16 bytes encrypt to 32.
Bytes Run(ByteView input, bool encrypt) {
    if (input.size() > kMaxInput)
        throw CipherError("input of " + std::to_string(input.size()) + " bytes is too large");
    // Empty cipher text passes this check but still throws below, since valid padding needs at
    // least one block.
    if (!encrypt && input.size() % kBlock != 0)
        throw CipherError("cipher text length " + std::to_string(input.size()) + " is not a multiple of 16");
    Context ctx = NewContext(encrypt);
    // One spare block covers the padding when encrypting and meets OpenSSL's output size rule when
    // decrypting.
    Bytes out(input.size() + kBlock);
    int n = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, input.data(), static_cast<int>(input.size())) != 1)
        throw CipherError(encrypt ? "encryption failed" : "decryption failed");
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &last) != 1)
        throw CipherError(encrypt ? "encryption failed"
                                  : "decryption failed: wrong key or damaged data (bad padding)");
    // The buffer was sized for the largest case; only the bytes reported by both steps are kept.
    out.resize(static_cast<size_t>(n) + static_cast<size_t>(last));
    return out;
}

}  // namespace

Bytes AES::Encrypt(ByteView bytes) {
    return Run(bytes, true);
}
Bytes AES::Decrypt(ByteView bytes) {
    return Run(bytes, false);
}

// The input must not view the buffer held by result, because the reset frees it before Run reads.
void AES::Encrypt(ByteView bytes, std::optional<Bytes>& result) {
    result.reset();
    result = Run(bytes, true);
}

void AES::Decrypt(ByteView bytes, std::optional<Bytes>& result) {
    result.reset();
    result = Run(bytes, false);
}

void AES::Encrypt(std::string_view text, std::optional<std::string>& result) {
    result.reset();
    result = Base64::Encode(Run(AsBytes(text), true));
}

void AES::Decrypt(std::string_view text, std::optional<std::string>& result) {
    result.reset();
    std::string plain = ToText(Run(Base64::Decode(text), false));
    // NULs inside the text stay. The tail is cut before the head so that first is still a valid
    // count: for NUL, a, b, NUL it is 1, the tail goes from index 3, then one leading character
    // goes.
    const size_t first = plain.find_first_not_of('\0');
    if (first == std::string::npos) {
        // Text made only of NULs gives an empty string, not an empty optional.
        plain.clear();
    } else {
        plain.erase(plain.find_last_not_of('\0') + 1);
        plain.erase(0, first);
    }
    result = std::move(plain);
}

}  // namespace koikoi::Crypt
