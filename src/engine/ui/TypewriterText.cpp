/*
 * Reveals a Text by raising its maxVisibleCharacters over time. StartReveal fixes the rate and the
 * character count, Update turns elapsed time into a budget of characters, and Finish lifts the
 * limit. Only characters that draw something cost budget and are announced; spaces and line breaks
 * appear along with the next such character.
 */
#include "engine/ui/TypewriterText.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/Text.h"

namespace koikoi::engine {

void TypewriterText::SetTarget(Text* text) {
    _target = text;
}

Text* TypewriterText::Target() const {
    if (Text* t = _target.Get()) return t;
    return GetNode().GetComponent<Text>();
}

void TypewriterText::ShowText(std::string text) {
    Text* target = Target();
    if (!target) return;
    target->SetText(std::move(text));
    StartReveal();
}

void TypewriterText::StartReveal() {
    Text* target = Target();
    if (!target) return;
    const float tag = target->SpeedTag();
    // No tag, or one that makes no sense (zero, negative, not a number): the plain speed.
    const float speed = std::isfinite(tag) && tag > 0 ? tag : 1.0f;
    // At 20 characters per second, a speed tag of 2 gives 40. A negative setting counts as 0.
    _rate = std::max(0.0f, charactersPerSecond) * speed;
    _total = target->CharacterCount();
    _revealed = 0;
    _pending = 0;
    _revealing = true;
    target->maxVisibleCharacters = 0;
    onRevealStarted.Invoke();
}

int TypewriterText::NextInk(int from) const {
    Text* target = Target();
    if (!target) return -1;
    Rect ignored;
    for (int i = from; i < _total; ++i)
        if (target->CharacterRect(i, ignored)) return i;
    // Also reached when the font is missing, so such a reveal finishes instead of hanging.
    return -1;
}

bool TypewriterText::NextCharacter(int& index, Rect& local) const {
    Text* target = Target();
    if (!target || _revealed >= _total) return false;
    for (int i = _revealed; i < _total; ++i)
        if (target->CharacterRect(i, local)) {
            index = i;
            return true;
        }
    return false;
}

void TypewriterText::RevealThrough(int index) {
    _revealed = index + 1;
    if (Text* target = Target()) target->maxVisibleCharacters = _revealed;
}

void TypewriterText::Finish() {
    _revealing = false;
    _revealed = _total;
    if (Text* target = Target()) target->maxVisibleCharacters = -1;
    // Comes last, so a listener that starts another reveal finds its state left alone.
    onFinished.Invoke();
}

void TypewriterText::Skip() {
    if (!_revealing) return;
    Text* target = Target();
    int last = -1;
    Rect ignored;
    for (int i = _total - 1; target && i >= _revealed && last < 0; --i)
        if (target->CharacterRect(i, ignored)) last = i;
    // Shows everything at once but announces just the last drawn character, not each skipped one.
    if (last >= 0) {
        RevealThrough(_total - 1);
        onCharacterRevealed.Invoke(last);
    }
    if (_revealing) Finish();
}

void TypewriterText::Update() {
    if (!_revealing) return;
    const FrameTime& time = GetRuntime().Time();
    _pending += (unscaledTime ? time.unscaledDeltaTime : time.deltaTime) * _rate;
    // Text with nothing left to draw still goes on to finish.
    if (_rate <= 0 && NextInk(_revealed) >= 0) return;  // speed 0 waits
    while (_revealing) {
        // Looked up before the budget check, so the reveal finishes in the same frame as its last
        // drawn character.
        const int next = NextInk(_revealed);
        if (next < 0) {
            Finish();
            return;
        }
        if (_pending < 1) return;
        // The fraction carries over: at 30 per second, a frame of 0.05 s gives 1.5, which shows
        // one character and keeps 0.5.
        _pending -= 1;
        RevealThrough(next);
        onCharacterRevealed.Invoke(next);  // a listener may start another text or skip
        if (!_revealing) return;
    }
}

}  // namespace koikoi::engine
