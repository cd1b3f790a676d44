/*
 * Turns record text into a stored string and back: GZip, then AES, then Base64 on the way in, and
 * the reverse on the way out. The Load and Decode functions log and count a value that does not
 * decrypt or decompress and return empty text, so callers cannot tell it from an absent one.
 * UnpackCompressed() throws instead.
 */
#include "data/PrefsUtility.h"

#include "core/Log.h"
#include "data/AES.h"
#include "data/Base64.h"
#include "data/DirectoryUtility.h"
#include "data/FileUtility.h"
#include "data/GZip.h"
#include "data/SaveStorage.h"

namespace koikoi {

namespace {

int g_unreadable = 0;

void Store(const std::string& key, const std::string& value) {
    PreferencesStore& prefs = SaveStorage::Prefs();
    prefs.SetString(key, value);
    // Commits at once, except inside a PreferencesStore::Batch, where the batch's Commit() does
    // it.
    prefs.Save();
}

// Decryption failures are logged: nothing usable is stored.
std::optional<Bytes> Decrypted(const Bytes& cipher, std::string_view key) {
    try {
        return Crypt::AES::Decrypt(cipher);
    } catch (const CipherError& e) {
        // `key` is the preference's name, used only for this line; it is not the cipher key.
        Log::Info("LoadPrefs() " + std::string(key) + ": " + e.FullText());
        ++g_unreadable;
        return std::nullopt;
    }
}

}  // namespace

std::string PrefsUtility::EncodeCompressed(std::string_view text) {
    // Compression has to come before encryption, because encrypted bytes hardly compress.
    return Base64::Encode(Crypt::AES::Encrypt(GZip::Compress(AsBytes(text))));
}

std::string PrefsUtility::UnpackCompressed(std::string_view stored) {
    return ToText(GZip::Decompress(Crypt::AES::Decrypt(Base64::Decode(stored))));
}

std::string PrefsUtility::DecodeCompressed(std::string_view stored, std::string_view key) {
    // Base64 failures go to the caller.
    const std::optional<Bytes> plain = Decrypted(Base64::Decode(stored), key);
    // Already logged and counted by Decrypted(), so nothing is added here and each bad value
    // counts once.
    if (!plain) return {};
    try {
        return ToText(GZip::Decompress(*plain));
    } catch (const CompressionError& e) {
        Log::Warning("LoadCompressPrefs() " + std::string(key) + ": " + e.FullText());
        ++g_unreadable;
        return {};
    }
}

int PrefsUtility::UnreadableCount() {
    return g_unreadable;
}

bool PrefsUtility::SaveCompressPrefs(const std::string& key, std::string_view text) {
    Store(key, EncodeCompressed(text));
    return true;
}

std::string PrefsUtility::LoadCompressPrefs(const std::string& key) {
    const std::optional<std::string> stored = SaveStorage::Prefs().GetString(key);
    if (!stored) return {};
    return DecodeCompressed(*stored, key);
}

// Values written here have no GZip layer, so they must be read with LoadPrefs(), not
// LoadCompressPrefs().
bool PrefsUtility::SavePrefs(const std::string& key, std::string_view text) {
    Store(key, Base64::Encode(Crypt::AES::Encrypt(AsBytes(text))));
    return true;
}

std::string PrefsUtility::LoadPrefs(const std::string& key) {
    const std::optional<std::string> stored = SaveStorage::Prefs().GetString(key);
    if (!stored) return {};
    const std::optional<Bytes> plain = Decrypted(Base64::Decode(*stored), key);
    return plain ? ToText(*plain) : std::string();
}

void PrefsUtility::SaveToFileForDebug(std::string_view json, const std::string& filename) {
    const auto folder = SaveStorage::DataDirectory() / "DebugSave";
    DirectoryUtility::SafeCreateDirectory(folder);
    FileUtility::WriteFileAtomically(folder / (filename + ".jsondebug"), AsBytes(json));
}

}  // namespace koikoi
