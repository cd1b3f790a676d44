// Save records in the preferences store: the record's JSON text, GZip-compressed, encrypted with the
// save-data cipher and Base64-encoded, under the record's key; every write is flushed at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/SaveJson.h"

namespace koikoi {

class PrefsUtility {
public:
    template <SaveForm T>
    static void WriteData(const T& value, const std::string& key) {
        SaveCompressPrefs(key, SaveJson::Pluck(value));
    }
    // Nothing when nothing usable is stored; throws for text that is not Base64 or not valid for T.
    template <SaveForm T>
    static std::optional<T> ReadData(const std::string& key) {
        const std::string text = LoadCompressPrefs(key);
        if (text.empty()) return std::nullopt;
        return SaveJson::Pouch<T>(text);
    }

    // Compress, encrypt, Base64, store, flush. Write failures throw; otherwise true.
    static bool SaveCompressPrefs(const std::string& key, std::string_view text);
    // The text under `key`; empty when the key is absent or its value does not decrypt or decompress
    // (logged). A value that is not Base64 throws Base64Error.
    static std::string LoadCompressPrefs(const std::string& key);
    // How many stored values this process found unreadable (they did not decrypt or decompress).
    static int UnreadableCount();

    // The same without compression.
    static bool SavePrefs(const std::string& key, std::string_view text);
    static std::string LoadPrefs(const std::string& key);

    // Writes `json` as plain text to <data directory>/DebugSave/<filename>.jsondebug.
    static void SaveToFileForDebug(std::string_view json, const std::string& filename);

    // The chain without the store: stored value from text, and text from a stored value (the same
    // failures as LoadCompressPrefs; `key` only names the value in log lines).
    static std::string EncodeCompressed(std::string_view text);
    static std::string DecodeCompressed(std::string_view stored, std::string_view key);
    // Text from a stored value, every failure thrown (Base64Error, CipherError, CompressionError).
    static std::string UnpackCompressed(std::string_view stored);
};

}  // namespace koikoi
