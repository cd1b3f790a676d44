// The stages of the stored-data chain: Base64, the AES cipher and GZip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AES.h"
#include "data/Base64.h"
#include "data/GZip.h"
#include "data/StorageError.h"

using namespace koikoi;
using Crypt::AES;

// Drives each stage on its own, without any storage. Round trips pin the exact output form, and
// damaged input must raise the error type of its stage: CipherError, Base64Error or
// CompressionError. The tests share no state and need no order. The text form of the cipher wraps
// its result in Base64, so that test depends on two stages at once.
TEST(AES, CipherTextSizesAndDeterminism) {
    struct Case {
        size_t plain, cipher;
    };
    // Padding adds at least one byte, so the size is (plain / 16 + 1) * 16. 15 bytes fit into one
    // block, 16 need a second block for the padding, and 1000 give 62 + 1 = 63 blocks, or 1008
    // bytes.
    for (const Case c :
         {Case{0, 16}, Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{17, 32}, Case{1000, 1008}}) {
        const Bytes plain(c.plain, 0x5a);
        const Bytes cipher = AES::Encrypt(plain);
        EXPECT_EQ(cipher.size(), c.cipher) << c.plain;
        EXPECT_EQ(AES::Encrypt(plain), cipher) << "fixed key and IV give the same cipher text";
        EXPECT_EQ(AES::Decrypt(cipher), plain);
    }
}

TEST(AES, DamagedCipherTextFailsWithResultLeftEmpty) {
    const Bytes good = AES::Encrypt(ToBytes("some save data, long enough for two blocks"));
    Bytes badLength(good.begin(), good.end() - 1);
    // The changed bit lies in the last block, which carries the padding, so the length is still
    // right and only the padding check can notice.
    Bytes badPadding = good;
    badPadding.back() ^= 0x01;
    for (const Bytes& bad : {badLength, badPadding, Bytes{}}) {
        // Filled beforehand, so the check below proves that a failed decrypt clears the result and
        // doesn't just leave it alone.
        std::optional<Bytes> result = Bytes{1, 2, 3};
        EXPECT_THROW(AES::Decrypt(bad, result), CipherError);
        EXPECT_FALSE(result.has_value());
    }
}

TEST(AES, TextFormRoundTripTrimsNulAtTheEnds) {
    struct Case {
        std::string text, expected;
    };
    // The NUL case needs explicit lengths, because a plain literal would end at its first NUL. Of
    // its 10 bytes the two leading NULs and the trailing one go, the inner one stays, and 7 are
    // left.
    const std::vector<Case> cases = {
        {"", ""},
        {"plain ASCII", "plain ASCII"},
        {"\xe8\x8a\xb1\xe6\x9c\xad \xe3\x81\x93\xe3\x81\x84",
         "\xe8\x8a\xb1\xe6\x9c\xad \xe3\x81\x93\xe3\x81\x84"},
        {std::string("\0\0mid\0dle\0", 10), std::string("mid\0dle", 7)},
    };
    for (const Case& c : cases) {
        std::optional<std::string> cipher, plain;
        AES::Encrypt(c.text, cipher);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size() % 4, 0u);
        AES::Decrypt(*cipher, plain);
        EXPECT_EQ(plain, c.expected);
    }
    std::optional<std::string> result;
    EXPECT_THROW(AES::Decrypt("not base64!", result), Base64Error);
}

TEST(Base64, EncodesStandardFormAndRejectsEverythingElse) {
    EXPECT_EQ(Base64::Encode(AsBytes("")), "");
    EXPECT_EQ(Base64::Encode(AsBytes("f")), "Zg==");
    EXPECT_EQ(Base64::Encode(AsBytes("fo")), "Zm8=");
    EXPECT_EQ(Base64::Encode(AsBytes("foo")), "Zm9v");
    // The bits split into 62, 63 and 60, which reaches the two symbols where the standard and the
    // URL alphabets differ.
    EXPECT_EQ(Base64::Encode(Bytes{0xfb, 0xff}), "+/8=");
    for (const char* text : {"", "Zg==", "Zm8=", "Zm9v", "+/8="})
        EXPECT_EQ(Base64::Encode(Base64::Decode(text)), text);

    // Covers wrong length, missing or misplaced padding, white space, the URL alphabet and two
    // encoded texts joined together.
    for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zm9v\n", "Zm 9v", "Zm-_", "Zg==Zg==", "Z=g="})
        EXPECT_THROW(Base64::Decode(bad), Base64Error) << bad;
}

TEST(GZip, RoundTripOfAnyText) {
    std::string large;
    for (int i = 0; i < 20000; ++i) large += std::to_string(i % 7) + ",";
    for (const std::string& text :
         {std::string(), std::string("x"), std::string("\xe6\x9c\x88 moon", 8), large}) {
        const Bytes packed = GZip::Compress(AsBytes(text));
        // A GZip member has at least a 10-byte header and an 8-byte trailer, even for empty text.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);  // GZip magic
        EXPECT_EQ(packed[1], 0x8b);
        EXPECT_EQ(ToText(GZip::Decompress(packed)), text);
    }
}

TEST(GZip, ReadsEveryMemberOfAStream) {
    Bytes two = GZip::Compress(AsBytes("first "));
    const Bytes second = GZip::Compress(AsBytes("second"));
    two.insert(two.end(), second.begin(), second.end());
    EXPECT_EQ(ToText(GZip::Decompress(two)), "first second");
}

TEST(GZip, DamagedStreamsFail) {
    const Bytes good = GZip::Compress(AsBytes(std::string(3000, 'k') + "koikoi"));
    Bytes truncated(good.begin(), good.end() - 5);
    Bytes badCrc = good;
    // The trailer is four CRC bytes followed by four size bytes, so the sixth byte from the end
    // belongs to the CRC.
    badCrc[badCrc.size() - 6] ^= 0xff;
    Bytes badHeader = good;
    badHeader[0] = 0x00;
    Bytes trailing = good;
    trailing.push_back('x');
    Bytes bodyOnly(good.begin() + 10, good.end());
    for (const Bytes& bad :
         {truncated, badCrc, badHeader, trailing, bodyOnly, Bytes{}, ToBytes("{\"json\":1}")})
        EXPECT_THROW(GZip::Decompress(bad), CompressionError);
}

TEST(GZip, RefusesDataThatExpandsBeyondTheLimit) {
    // One byte over the limit is the smallest size that must be refused. Zeros pack so tightly
    // that the compressed size gives no hint of it.
    const Bytes bomb = GZip::Compress(Bytes(GZip::kMaxDecompressed + 1, 0));
    EXPECT_LT(bomb.size(), 64u * 1024);
    EXPECT_THROW(GZip::Decompress(bomb), CompressionError);
}
