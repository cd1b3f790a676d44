// The whole load chain of the save records: a stored preferences value or record file (Base64, AES,
// GZip), the JSON of a record, and the copy into the record with its length rules. The first byte
// picks where the input enters the chain, the second the record; the stages before the entry are
// applied to the input so that the later stages see well-formed data from the earlier ones.
//
// Only the documented failures (StorageError) may come out of the chain; any other exception, crash,
// leak or hang is a finding. A record that loads must write and read back to the same JSON.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Log.h"
#include "data/AES.h"
#include "data/AtomicDataList.h"
#include "data/Base64.h"
#include "data/CompJsonLoader.h"
#include "data/PrefsUtility.h"

using namespace koikoi;

namespace {

enum Entry : uint8_t {
    StoredValue,  // the Base64 text under a preferences key
    CipherText,   // the bytes under the Base64
    Compressed,   // the GZip stream under the cipher
    JsonText,     // the record's JSON text
    RecordFile,   // the content of a record file
    FileGZip,     // the GZip stream inside a record file
    kEntries,
};

std::optional<std::string> Unpack(Entry entry, const Bytes& data) {
    switch (entry) {
        case StoredValue:
            return PrefsUtility::DecodeCompressed(ToText(data), "fuzz");
        case CipherText:
            return PrefsUtility::DecodeCompressed(Base64::Encode(data), "fuzz");
        case Compressed:
            return PrefsUtility::DecodeCompressed(Base64::Encode(Crypt::AES::Encrypt(data)), "fuzz");
        case JsonText:
            return ToText(data);
        case RecordFile:
            return CompJsonLoader::DecodeFile(data, "fuzz");
        case FileGZip: {
            const Bytes cipher = Crypt::AES::Encrypt(data);
            Bytes file(4 + cipher.size());
            const auto n = static_cast<uint32_t>(cipher.size());
            for (int i = 0; i < 4; ++i) file[i] = static_cast<uint8_t>(n >> (8 * i));
            std::copy(cipher.begin(), cipher.end(), file.begin() + 4);
            return CompJsonLoader::DecodeFile(file, "fuzz");
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsole(false);
    Log::SetMinLevel(LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 2) return 0;
    const auto entry = static_cast<Entry>(bytes[0] % kEntries);
    const size_t record = bytes[1] % 5;
    const Bytes data(bytes + 2, bytes + size);

    std::optional<std::string> json;
    try {
        json = Unpack(entry, data);
    } catch (const StorageError&) {
        return 0;  // not Base64: goes to the caller
    }
    if (!json || json->empty()) return 0;

    AtomicDataList records;
    LowSaveData& target = *records.SaveList()[record];
    try {
        target.RestoreBackupString(*json);
    } catch (const StorageError&) {
        return 0;
    }
    // A loaded record writes JSON that loads back to itself, through the whole chain.
    const std::string written = target.StoreBackupString();
    const std::string stored = PrefsUtility::EncodeCompressed(written);
    if (PrefsUtility::DecodeCompressed(stored, "fuzz") != written) std::abort();
    AtomicDataList again;
    LowSaveData& copy = *again.SaveList()[record];
    copy.RestoreBackupString(written);
    if (copy.StoreBackupString() != written) std::abort();
    return 0;
}
