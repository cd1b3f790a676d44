/*
 * Writes save records to files and reads them back, with two older generations to fall back on.
 * Saving runs the JSON through GZip, then AES, then puts a length field in front; loading undoes
 * these steps in reverse. A read counts as successful only when the caller's reader accepts the
 * JSON, so content that decrypts but does not fit the record also leads on to the next backup.
 * When backups are wanted, RenameToBackup must run before the new file is written.
 */
#include "data/CompJsonLoader.h"

#include <cstdint>
#include <limits>

#include "core/Log.h"
#include "data/AES.h"
#include "data/FileUtility.h"
#include "data/GZip.h"
#include "data/SaveStorage.h"

namespace koikoi {

namespace {

constexpr size_t kHeader = 4;
// Record files are small; a larger length field is read only as far as the file goes.
constexpr size_t kMaxCipher = size_t{64} << 20;

// Generation 1 of "a.jsoncomp" is "a.jsoncomp.back1".
std::string BackupPath(const std::string& path, int generation) {
    return path + ".back" + std::to_string(generation);
}

bool Exists(const std::string& path) {
    // With an error code a failed check counts as absent and does not throw.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

std::string CompJsonLoader::GetSavePath(const std::string& filename) {
    return SaveStorage::DataDirectory().string() + "/" + filename + ".jsoncomp";
}

Bytes CompJsonLoader::EncodeFile(std::string_view json) {
    // Compression has to come first, since cipher text has no patterns left to compress.
    const Bytes cipher = Crypt::AES::Encrypt(GZip::Compress(AsBytes(json)));
    // The length field is signed, so a larger size would read back as negative.
    if (cipher.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
        throw FileStoreError("record is too large for a file");
    const auto n = static_cast<std::uint32_t>(cipher.size());
    Bytes file(kHeader + cipher.size());
    // Lowest byte first: a length of 304 is stored as 48, 1, 0, 0.
    for (size_t i = 0; i < kHeader; ++i) file[i] = static_cast<std::uint8_t>(n >> (8 * i));
    std::copy(cipher.begin(), cipher.end(), file.begin() + kHeader);
    return file;
}

std::string CompJsonLoader::UnpackFile(ByteView file) {
    if (file.size() < kHeader) throw FileStoreError("the file is shorter than its length field");
    // Each byte is widened before its shift, so the top byte cannot shift into the sign bit of an
    // int.
    const std::int32_t n =
        static_cast<std::int32_t>(std::uint32_t{file[0]} | std::uint32_t{file[1]} << 8 |
                                  std::uint32_t{file[2]} << 16 | std::uint32_t{file[3]} << 24);
    if (n < 0) throw FileStoreError("negative length field " + std::to_string(n));
    // A file shorter than its length field holds a shortened cipher text, which cannot decrypt.
    if (static_cast<size_t>(n) > file.size() - kHeader)
        throw CipherError("the cipher text is truncated: the file holds " +
                          std::to_string(file.size() - kHeader) + " of its " + std::to_string(n) + " bytes");
    // Only the stated number of bytes is decrypted; anything after them is ignored.
    return ToText(GZip::Decompress(Crypt::AES::Decrypt(file.subspan(kHeader, static_cast<size_t>(n)))));
}

// A cipher failure, including a truncated file, is logged as information and other storage
// failures as warnings. Exceptions of other types pass through.
std::optional<std::string> CompJsonLoader::DecodeFile(ByteView file, std::string_view path) {
    try {
        return UnpackFile(file);
    } catch (const CipherError& e) {
        Log::Info("LoadFromFile() " + std::string(path) + ": " + e.FullText());
    } catch (const StorageError& e) {
        Log::Warning("LoadFromFile() " + std::string(path) + ": " + e.FullText());
    }
    return std::nullopt;
}

void CompJsonLoader::SaveToFile(std::string_view json, const std::string& filename) {
    // The content is fully encoded before the write starts, so a failure in encoding leaves the
    // existing file as it was.
    FileUtility::WriteFileAtomically(GetSavePath(filename), EncodeFile(json));
}

bool CompJsonLoader::LoadJsonFromFile(const std::string& path, const JsonReader& accept) {
    std::optional<Bytes> file;
    try {
        // The limit keeps an unexpectedly large file from being read whole into memory.
        file = FileUtility::ReadFile(path, kHeader + kMaxCipher);
    } catch (const StorageError& e) {
        Log::Warning("LoadFromFile() " + e.FullText());
        return false;
    }
    if (!file) return false;
    const std::optional<std::string> json = DecodeFile(*file, path);
    if (!json) return false;
    try {
        accept(*json);
        // Catches std::exception, since the reader is supplied by the caller and may throw more
        // than storage errors.
        return true;
    } catch (const std::exception& e) {
        Log::Warning("LoadFromFile() " + path + ": " + FailureText(e));
        return false;
    }
}

bool CompJsonLoader::ReadJsonWithBackup(const std::string& filename, const JsonReader& accept) {
    const std::string path = GetSavePath(filename);
    // Stops at the first accepted file. The reader can run up to three times, so it should keep
    // nothing from a text it rejects.
    return LoadJsonFromFile(path, accept) || LoadJsonFromFile(BackupPath(path, 1), accept) ||
           LoadJsonFromFile(BackupPath(path, 2), accept);
}

void CompJsonLoader::RenameToBackup(const std::string& filename) {
    const std::string path = GetSavePath(filename);
    // Without a current file the backups stay as they are, so repeated calls cannot push out good
    // generations.
    if (!Exists(path)) return;
    const std::string back1 = BackupPath(path, 1);
    const auto copy = [](const std::string& from, const std::string& to) {
        try {
            FileUtility::CopyFile(from, to);
        } catch (const StorageError& e) {
            // A failed copy does not stop the save that follows.
            Log::Warning("RenameToBackup() " + e.FullText());
        }
    };
    // The older copy moves on first, or the next line would overwrite it. With C current, B in
    // .back1 and A in .back2, the result is C in .back1 and B in .back2. C also stays in place
    // until the new file replaces it.
    if (Exists(back1)) copy(back1, BackupPath(path, 2));
    copy(path, back1);
}

void CompJsonLoader::RemoveFile(const std::string& filename) {
    std::error_code ec;
    // Errors, such as a missing file, are ignored. ReadJsonWithBackup can still find a record in
    // the backups afterwards.
    std::filesystem::remove(GetSavePath(filename), ec);
}

void CompJsonLoader::SaveToFileForDebug(std::string_view json, const std::string& filename) {
    // The suffix follows the extension, giving "a.jsoncomp_debug", so the real record is not
    // touched.
    FileUtility::WriteFileAtomically(GetSavePath(filename) + "_debug", AsBytes(json));
}

}  // namespace koikoi
