// Save records as files in the data directory: <key>.jsoncomp holds the cipher text's length (signed
// 32-bit little-endian) and the cipher text of the GZip-compressed JSON. Writes with backup keep the two
// previous generations as <file>.back1 and <file>.back2; reads fall back to them in that order.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/Bytes.h"
#include "data/SaveJson.h"

namespace koikoi {

class CompJsonLoader {
public:
    // Accepts the JSON text of a file; throws when the text is not valid for the record.
    using JsonReader = std::function<void(const std::string& json)>;

    // <data directory>/<filename>.jsoncomp
    static std::string GetSavePath(const std::string& filename);

    // Writes the file (replacing it as a whole). Failures throw.
    static void SaveToFile(std::string_view json, const std::string& filename);

    template <SaveForm T>
    static std::optional<T> LoadFromFile(const std::string& path) {
        std::optional<T> result;
        LoadJsonFromFile(path, [&](const std::string& json) { result = SaveJson::Pouch<T>(json); });
        return result;
    }
    template <SaveForm T>
    static std::optional<T> ReadData(const std::string& filename) {
        return LoadFromFile<T>(GetSavePath(filename));
    }
    template <SaveForm T>
    static std::optional<T> ReadDataWithBackup(const std::string& filename) {
        std::optional<T> result;
        ReadJsonWithBackup(filename, [&](const std::string& json) { result = SaveJson::Pouch<T>(json); });
        return result;
    }
    template <SaveForm T>
    static void WriteData(const T& value, const std::string& filename) {
        SaveToFile(SaveJson::Pluck(value), filename);
    }
    template <SaveForm T>
    static void WriteDataWithBackup(const T& value, const std::string& filename) {
        RenameToBackup(filename);
        SaveToFile(SaveJson::Pluck(value), filename);
    }

    // Copies .back1 over .back2 and the file over .back1 (when they exist); a failed copy is a warning.
    static void RenameToBackup(const std::string& filename);
    // Deletes the file itself; the backups stay.
    static void RemoveFile(const std::string& filename);
    // Writes `json` as plain text to GetSavePath(filename) + "_debug".
    static void SaveToFileForDebug(std::string_view json, const std::string& filename);

    // Type-erased reads: true when a file's JSON was accepted. Every failure (unreadable, too short,
    // does not decrypt or decompress, rejected by `accept`) is logged and gives false.
    static bool LoadJsonFromFile(const std::string& path, const JsonReader& accept);
    static bool ReadJsonWithBackup(const std::string& filename, const JsonReader& accept);

    // The file content for a JSON text, and the JSON text of a file's content (nothing when it does not
    // decrypt or decompress, logged with `path`).
    static Bytes EncodeFile(std::string_view json);
    static std::optional<std::string> DecodeFile(ByteView file, std::string_view path);
    // The JSON text of a file's content, every failure thrown (FileStoreError for a damaged length
    // field, CipherError, CompressionError).
    static std::string UnpackFile(ByteView file);
};

}  // namespace koikoi
