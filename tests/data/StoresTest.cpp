// The two stores of a record's JSON text: the preferences store and the file store with backups, each
// with its table of failures shown on damaged stored data.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "DataTestSupport.h"
#include "data/AES.h"
#include "data/Base64.h"
#include "data/CompJsonLoader.h"
#include "data/GZip.h"
#include "data/OptionSaveData.h"
#include "data/PrefsUtility.h"

using namespace koikoi;
using Form = OptionSaveData::SaveData;

namespace {

std::string FormJson(int startCount) {
    Form form;
    form.StartCount = startCount;
    return form.ToJson().dump();
}

// Stored values whose damage lies in a given stage of the chain.
std::string CipherOf(const Bytes& plain) {
    // The GZip step of the normal chain is left out, so an undamaged result decodes and decrypts
    // and then fails at decompression.
    return Base64::Encode(Crypt::AES::Encrypt(plain));
}

}  // namespace

class PrefsStore : public test::StorageTest {};

TEST_F(PrefsStore, CompressedRoundTripOfAnyText) {
    std::string large;
    // Each turn adds a three-byte UTF-8 character and the decimal number, which comes to 33890
    // bytes in the end.
    for (int i = 0; i < 5000; ++i) large += "\xe8\x8a\xb1" + std::to_string(i);
    for (const std::string& text :
         {std::string(), std::string("{}"), std::string("\xe6\x9c\x88\xe8\xa6\x8b"), large}) {
        EXPECT_TRUE(PrefsUtility::SaveCompressPrefs("temp1", text));
        EXPECT_EQ(PrefsUtility::LoadCompressPrefs("temp1"), text);
        EXPECT_TRUE(PrefsUtility::SavePrefs("plain", text));
        EXPECT_EQ(PrefsUtility::LoadPrefs("plain"), text);
    }
    // The large text was saved last, so its value is the one checked. The allowed set has no line
    // break, so the Base64 must be one unbroken line.
    const std::string stored = *Prefs().GetString("temp1");
    EXPECT_EQ(stored.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
}

TEST_F(PrefsStore, WritesAreCommittedAtOnce) {
    PrefsUtility::WriteData(Form{}, "temp1");
    // No Save() stands between the write and Restart(), so finding the form afterwards shows that
    // WriteData commits by itself.
    Restart();
    const auto form = PrefsUtility::ReadData<Form>("temp1");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->resolution, OptionSaveData::kFullResolution);
}

// What a damaged value under a key gives: the failure goes to the caller, or the text is empty (and
// a log line of the given level says why).
TEST_F(PrefsStore, FailureTable) {
    struct Case {
        const char* situation;
        std::optional<std::string> stored;  // nothing: no key
        bool throws;
        const char* logged;
        LogLevel level;
    };
    const Bytes notGZip = ToBytes(FormJson(3));
    // Base64 damage and text that does not fit the record reach the caller as StorageError, while
    // cipher and GZip damage give nothing plus one log line. In the truncated cipher row, 20 bytes
    // are padded to 32, which is 44 Base64 characters; the first 24 decode to 18 bytes, not a
    // whole number of 16-byte blocks. The 32 bytes of 7 are two whole blocks, so their length is
    // not what fails.
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, false, nullptr, LogLevel::Info},
        {"not valid Base64", std::string("%%% not base64 %%%"), true, nullptr, LogLevel::Info},
        {"truncated Base64", PrefsUtility::EncodeCompressed(FormJson(3)).substr(0, 10), true, nullptr,
         LogLevel::Info},
        {"truncated cipher text", CipherOf(Bytes(20, 1)).substr(0, 24), false, "CipherError", LogLevel::Info},
        {"wrong key or damaged cipher", Base64::Encode(Bytes(32, 7)), false, "CipherError", LogLevel::Info},
        {"GZip stream damaged", CipherOf(notGZip), false, "CompressionError", LogLevel::Warning},
        {"JSON invalid for the record", PrefsUtility::EncodeCompressed("{\"resolution\": \"high\"}"), true,
         nullptr, LogLevel::Info},
        {"not JSON at all", PrefsUtility::EncodeCompressed("koikoi"), true, nullptr, LogLevel::Info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // The key is deleted first so that the row with nothing stored really has no key and does
        // not see the previous row's value.
        Prefs().DeleteKey("temp1");
        if (c.stored) Prefs().SetString("temp1", *c.stored);
        Prefs().Save();
        LogCapture log;
        if (c.throws) {
            EXPECT_THROW(PrefsUtility::ReadData<Form>("temp1"), StorageError);
        } else {
            EXPECT_EQ(PrefsUtility::ReadData<Form>("temp1"), std::nullopt);
        }
        if (c.logged) {
            ASSERT_EQ(log.Count(c.logged), 1);
            // Lines() and Levels() run in parallel, so index i gives the level of line i.
            for (size_t i = 0; i < log.Lines().size(); ++i)
                if (log.Lines()[i].find(c.logged) != std::string::npos) {
                    EXPECT_EQ(log.Levels()[i], c.level);
                }
        }
        EXPECT_EQ(Prefs().GetString("temp1"), c.stored) << "reading never changes the stored value";
    }
}

TEST_F(PrefsStore, DebugDumpIsPlainJsonInAnOwnerOnlyFolder) {
    // With the umask at 0 the process masks no permission bits, so the 0700 found below must come
    // from the code that makes the folder. The old mask is put back before the checks, because a
    // failing ASSERT would leave the test early.
    const mode_t saved = ::umask(0);
    PrefsUtility::SaveToFileForDebug("{\"a\":1}", "temp1");
    ::umask(saved);
    EXPECT_EQ(test::ReadAll(dir.Path() / "DebugSave" / "temp1.jsondebug"), "{\"a\":1}");
    struct stat info {};
    ASSERT_EQ(::stat((dir.Path() / "DebugSave").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the folder follows no umask";
}

class FileStore : public test::StorageTest {
protected:
    std::string Path(const char* suffix = "") { return CompJsonLoader::GetSavePath("temp1") + suffix; }
    // The tests give each write its own StartCount, so the number returned tells which file, the
    // main one or a backup, was read.
    std::optional<int> Read() {
        const auto form = CompJsonLoader::ReadDataWithBackup<Form>("temp1");
        return form ? std::optional<int>(form->StartCount) : std::nullopt;
    }
    void Write(int startCount) {
        Form form;
        form.StartCount = startCount;
        CompJsonLoader::WriteDataWithBackup(form, "temp1");
    }
};

TEST_F(FileStore, LayoutIsLengthThenCipherText) {
    EXPECT_EQ(CompJsonLoader::GetSavePath("temp1"), dir.Path().string() + "/temp1.jsoncomp");
    CompJsonLoader::SaveToFile(FormJson(1), "temp1");
    const std::string file = test::ReadAll(Path());
    ASSERT_GT(file.size(), 4u);
    // The length is little-endian: bytes 0x10, 0x01, 0, 0 give 16 + 256 = 272. The top byte is
    // made unsigned before its shift, because from 0x80 up it would reach the sign bit of an int.
    const uint32_t n =
        uint8_t(file[0]) | uint8_t(file[1]) << 8 | uint8_t(file[2]) << 16 | uint32_t(uint8_t(file[3])) << 24;
    EXPECT_EQ(n, file.size() - 4);
    const Bytes json = GZip::Decompress(Crypt::AES::Decrypt(AsBytes(file).subspan(4)));
    EXPECT_EQ(ToText(json), FormJson(1));
}

TEST_F(FileStore, RollingBackups) {
    EXPECT_EQ(Read(), std::nullopt);  // nothing stored
    Write(1);
    EXPECT_FALSE(std::filesystem::exists(Path(".back1"))) << "a first write creates no backup";
    Write(2);
    Write(3);
    // Each write passes the main content on to .back1 and that of .back1 to .back2. After 1, 2 and
    // 3 the files hold 3, 2 and 1; writing 4 makes them 4, 3 and 2, and 1 is gone.
    EXPECT_EQ(Read(), 3);
    // LoadFromFile takes a full path, unlike RemoveFile and SaveToFile, which take the record's
    // key.
    EXPECT_EQ(CompJsonLoader::LoadFromFile<Form>(Path(".back1"))->StartCount, 2);
    EXPECT_EQ(CompJsonLoader::LoadFromFile<Form>(Path(".back2"))->StartCount, 1);
    Write(4);
    EXPECT_EQ(CompJsonLoader::LoadFromFile<Form>(Path(".back2"))->StartCount, 2);

    CompJsonLoader::RemoveFile("temp1");
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_EQ(Read(), 3) << "the backups stay and are read";
}

// Each damage of the main file makes the read fall back to ".back1" (and a damaged ".back1" to
// ".back2"), with a log line of the given level.
TEST_F(FileStore, FailureTable) {
    const std::string good = ToText(CompJsonLoader::EncodeFile(FormJson(9)));
    std::string longLength = good;
    longLength[0] = static_cast<char>(uint8_t(longLength[0]) + 16);  // length field beyond the file
    std::string negative = good;
    // Byte 3 is the highest of the little-endian length, so 0x80 there sets the sign bit of the
    // 32-bit value.
    negative[3] = static_cast<char>(0x80);
    Bytes plainJson = Crypt::AES::Encrypt(ToBytes(FormJson(9)));  // encrypted but not compressed
    std::string noGZip(4, '\0');
    // The length field is built by hand for this file. Two of its four bytes are filled, which is
    // enough for up to 65535 bytes.
    noGZip[0] = static_cast<char>(plainJson.size() & 0xff);
    noGZip[1] = static_cast<char>(plainJson.size() >> 8);
    noGZip += ToText(plainJson);
    struct Case {
        const char* situation;
        std::string content;
        const char* logged;
        LogLevel level;
    };
    const std::vector<Case> cases = {
        {"shorter than 4 bytes", "ab", "shorter than its length field", LogLevel::Warning},
        {"shorter than its length field", good.substr(0, good.size() - 16), "CipherError", LogLevel::Info},
        {"length field larger than the file", longLength, "CipherError", LogLevel::Info},
        {"negative length field", negative, "negative length", LogLevel::Warning},
        {"wrong key or bad padding", std::string(4, '\x20') + std::string(32, 'z'), "CipherError",
         LogLevel::Info},
        {"GZip stream damaged", noGZip, "CompressionError", LogLevel::Warning},
        {"JSON invalid for the record", ToText(CompJsonLoader::EncodeFile("{\"StartCount\": [1]}")),
         "RecordFormatError", LogLevel::Warning},
        {"a directory instead of a file", "", "is not a regular file", LogLevel::Warning},
    };
    Write(7);  // will be .back2
    Write(8);  // will be .back1
    // The main file and `good` both carry 9, so the 8 expected for each row can only come from
    // .back1.
    Write(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        std::filesystem::remove_all(Path());
        if (std::string(c.situation).starts_with("a directory")) {
            std::filesystem::create_directory(Path());
        } else {
            test::WriteAll(Path(), c.content);
        }
        LogCapture log;
        EXPECT_EQ(Read(), 8);
        ASSERT_EQ(log.Count(c.logged), 1);
        for (size_t i = 0; i < log.Lines().size(); ++i)
            if (log.Lines()[i].find(c.logged) != std::string::npos) {
                EXPECT_EQ(log.Levels()[i], c.level);
            }
    }
    // The last row left a directory here. With no main file at all, the read goes on to the
    // backups just as it does after damage.
    std::filesystem::remove_all(Path());
    test::WriteAll(Path(".back1"), "damaged too");
    EXPECT_EQ(Read(), 7);
    test::WriteAll(Path(".back2"), "");
    EXPECT_EQ(Read(), std::nullopt) << "all three damaged: nothing usable";
}

TEST_F(FileStore, WriteFailureGoesToTheCallerAndBackupCopyFailureIsAWarning) {
    Write(1);
    Write(2);
    // .back2 cannot be replaced (a directory stands in its place): only a warning, the write goes on.
    std::filesystem::remove(Path(".back2"));
    std::filesystem::create_directory(Path(".back2"));
    // With an entry inside, the directory cannot be replaced by a rename or removed as an empty
    // one.
    std::filesystem::create_directory(Path(".back2") + "/keep");
    {
        LogCapture log;
        Write(3);
        EXPECT_TRUE(log.Contains("RenameToBackup()"));
    }
    EXPECT_EQ(Read(), 3);
    // .back1 has moved on to 2 even though its old content, 1, could not be passed to .back2, so 1
    // is no longer kept.
    EXPECT_EQ(CompJsonLoader::LoadFromFile<Form>(Path(".back1"))->StartCount, 2);

    // The main file cannot be written: the failure reaches the caller.
    std::filesystem::remove(Path());
    std::filesystem::create_directory(Path());
    std::filesystem::create_directory(Path() + "/keep");
    EXPECT_THROW(Write(4), FileStoreError);
}

TEST_F(FileStore, WritesLeaveNoTemporaryFilesAndAreOwnerOnly) {
    Write(1);
    Write(2);
    // The second write also makes a backup, so the scan covers that path as well.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    struct stat info {};
    ::stat(Path().c_str(), &info);
    // The mask strips the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileStore, DebugDumpBesideTheRecordFiles) {
    CompJsonLoader::SaveToFileForDebug("{\"b\":2}", "temp1");
    // The suffix follows the whole file name, giving temp1.jsoncomp_debug.
    EXPECT_EQ(test::ReadAll(Path("_debug")), "{\"b\":2}");
}
