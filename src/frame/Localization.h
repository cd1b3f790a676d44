// Components that localise a scene element once, when their scene object is created, from the
// message manager's texts and language. A text changed later by code is not localised again.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace koikoi {

namespace engine {
class Text;
}

// The text element on the same object gets the text of `key`.
class LocalizedString : public engine::Component {
public:
    LocalizedString() = default;
    explicit LocalizedString(std::string key) : key(std::move(key)) {}
    std::string key;

protected:
    void Awake() override;
};

// The text of `key` is a composite format; Number renders it with the number as {0}.
class LocalizedValues : public engine::Component {
public:
    LocalizedValues() = default;
    explicit LocalizedValues(std::string key, int number = 0) : key(std::move(key)), _number(number) {}
    std::string key;

    int Number() const { return _number; }
    void SetNumber(int number);
    const std::string& Format() const { return _format; }

protected:
    void Awake() override;

private:
    void Render();
    engine::Text* _text = nullptr;
    std::string _format;
    int _number = 0;
};

// The image on the same object shows the sprite of the language in use.
class LocalizedImage : public engine::Component {
public:
    LocalizedImage() = default;
    LocalizedImage(engine::Sprite japanese, engine::Sprite english)
        : japaneseImage(std::move(japanese)), englishImage(std::move(english)) {}
    engine::Sprite japaneseImage;
    engine::Sprite englishImage;

protected:
    void Awake() override;
};

// Multiplies the local scale (x, or x and y) by the language's factor and shifts x by its offset.
class LocalizedScale : public engine::Component {
public:
    enum class Type { OnlyX = 0, Both = 1 };
    float japaneseScale = 1;
    float englishScale = 1;
    Type type = Type::OnlyX;
    float japaneseOffset = 0;
    float englishOffset = 0;

protected:
    void Awake() override;
};

}  // namespace koikoi
