// The texts of the system language, keyed by string: Japanese for a Japanese system, English for
// every other language. The language is the engine's (the platform's preferred locale, or --lang);
// a change of it takes effect at the next lookup.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/MessageDictionary.h"
#include "core/SystemLanguage.h"
#include "frame/SingletonBehaviour.h"

namespace koikoi {

class MessageManager : public SingletonBehaviour<MessageManager> {
public:
    // Loads the message file of the system language unless it is loaded already. A malformed file
    // keeps the entries before the bad line, logs it and throws (the start-up step retries;
    // the retry finds the language loaded and does nothing more).
    void Initialize();
    // The text of the key; "<none>" and the log line "key:" + key for an unknown key.
    const std::string& Get(std::string_view key);
    // The language the texts were loaded for (the system's before the first load).
    SystemLanguage GetLanguage() const;

    const MessageDictionary& Dictionary() const { return _dictionary; }

    // The engine's system language now.
    static SystemLanguage SystemLanguageNow();

private:
    MessageDictionary _dictionary;
    // None until the first load, so that every system language (an unidentified one too) loads.
    std::optional<SystemLanguage> _language;
};

}  // namespace koikoi
