// Failures of the save-data chain. Every stage throws its own kind so that the save manager can log
// which stage failed ("LoadAllData() Base64Error: ...").
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace koikoi {

class StorageError : public std::runtime_error {
public:
    StorageError(std::string_view kind, const std::string& message)
        : std::runtime_error(message), _kind(kind) {}

    // The failure's type name, for log lines.
    std::string_view Kind() const { return _kind; }
    // "Kind: message".
    std::string FullText() const { return std::string(_kind) + ": " + what(); }

private:
    std::string_view _kind;
};

#define KOIKOI_STORAGE_ERROR(NAME)                                                  \
    class NAME : public StorageError {                                              \
    public:                                                                         \
        explicit NAME(const std::string& message) : StorageError(#NAME, message) {} \
    }

// Text that is not standard Base64.
KOIKOI_STORAGE_ERROR(Base64Error);
// Cipher text that does not decrypt (length, padding) or a cipher that cannot be set up.
KOIKOI_STORAGE_ERROR(CipherError);
// A damaged or oversized GZip stream.
KOIKOI_STORAGE_ERROR(CompressionError);
// JSON text that is not valid for the record, or stored arrays that do not fit it.
KOIKOI_STORAGE_ERROR(RecordFormatError);
// A record file cannot be written.
KOIKOI_STORAGE_ERROR(FileStoreError);

#undef KOIKOI_STORAGE_ERROR

// Why the preferences store could not be opened or written: what the player is told.
enum class StoreFailure {
    Other,
    Damaged,   // not a database, fails its integrity check, or not a regular file
    ReadOnly,  // the data directory or the database file cannot be written
    DiskFull,
    OtherOwner,  // the database belongs to another user
    Locked,      // another process holds the store (a second instance of the game)
};

// The preferences store cannot be opened, read or written.
class PreferencesError : public StorageError {
public:
    explicit PreferencesError(const std::string& message, StoreFailure cause = StoreFailure::Other)
        : StorageError("PreferencesError", message), _cause(cause) {}
    StoreFailure Cause() const { return _cause; }

private:
    StoreFailure _cause;
};

// The text of any failure for a log line: "Kind: message" for storage failures, else the message.
std::string FailureText(const std::exception& failure);

}  // namespace koikoi
