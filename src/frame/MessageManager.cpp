/*
 * Loads the message file of the engine's current language into a dictionary and answers lookups
 * from it. Each lookup first compares the loaded language with the current one and reloads on a
 * difference, so callers need not watch for a change.
 */
#include "frame/MessageManager.h"

#include <stdexcept>

#include "core/Log.h"
#include "frame/ResourceManager.h"

namespace koikoi {

SystemLanguage MessageManager::SystemLanguageNow() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().Language() : SystemLanguage::Unknown;
}

void MessageManager::Initialize() {
    const SystemLanguage language = SystemLanguageNow();
    if (_language == language) return;
    // Set before the load is tried, so that a missing or malformed file is not read again at every
    // lookup, but only after the language has changed.
    _language = language;
    _dictionary.Clear();
    const std::string_view file = MessageFileFor(language);
    const std::string text = ResourceManager::LoadTextAsset(file);
    if (text.empty()) {
        Log::Warning("Message file " + std::string(file) + " is missing");
        return;
    }
    const MessageDictionary::LoadResult result = _dictionary.Load(text);
    if (!result.ok) {
        // The dictionary has logged the bad line.
        throw std::runtime_error(std::string(file) + " line " + std::to_string(result.failedLine) + ": " +
                                 result.error);
    }
}

const std::string& MessageManager::Get(std::string_view key) {
    if (_language != SystemLanguageNow()) {
        try {
            Initialize();
        } catch (const std::exception&) {
            // Logged; the entries before the bad line answer.
        }
    }
    return _dictionary.Get(key);
}

SystemLanguage MessageManager::GetLanguage() const {
    return _language.value_or(SystemLanguageNow());
}

}  // namespace koikoi
