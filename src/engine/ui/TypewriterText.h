// Reveals a Text's characters one by one.
//
//     auto& tw = node.AddComponent<TypewriterText>();  // on the node of the Text it reveals
//     tw.onCharacterRevealed.AddListener([&](int index) { ... });
//     tw.ShowText("<speed=2>猪鹿蝶");                   // 2 x charactersPerSecond
//
// The reveal runs at `charactersPerSecond` times the text's <speed=N> tag (1 without a tag), so a
// tag that grows with the text's length reveals every text in the same time. Characters are
// user-perceived characters (a kana with its voicing mark is one); spaces and line breaks come
// out together with the character after them and have no event of their own.
//
// Events: onRevealStarted when a text starts (the first character is still hidden), then
// onCharacterRevealed(index) for every character as it appears, then onFinished. NextCharacter
// tells where the next hidden character will appear. Skip() shows the rest at once: the
// character event fires once, for the last character, then the finish event.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiSignal.h"

namespace koikoi::engine {

class Text;

class TypewriterText : public Component {
public:
    // Characters per second at speed 1.
    float charactersPerSecond = 20;
    // Count real time instead of scaled time.
    bool unscaledTime = false;

    UiSignal<> onRevealStarted;
    UiSignal<int> onCharacterRevealed;
    UiSignal<> onFinished;

    // The text revealed (the Text on the same node unless set).
    void SetTarget(Text* text);
    Text* Target() const;

    // Sets the text and starts revealing it from nothing.
    void ShowText(std::string text);
    // Starts revealing the text the target already has.
    void StartReveal();
    void Skip();
    // Stops where it is (the shown characters stay shown).
    void Stop() { _revealing = false; }

    bool IsRevealing() const { return _revealing; }
    // Characters shown so far (the target's visible count).
    int RevealedCount() const { return _revealed; }
    // Characters revealed per second now.
    float Rate() const { return _rate; }
    // The next character to appear and its rectangle in the text's local units; false when
    // nothing is left to reveal.
    bool NextCharacter(int& index, Rect& local) const;

protected:
    void Update() override;

private:
    // The next character from `from` on that draws something, or -1.
    int NextInk(int from) const;
    void RevealThrough(int index);
    void Finish();

    Ref<Text> _target;
    bool _revealing = false;
    int _revealed = 0;
    int _total = 0;
    float _rate = 0;
    float _pending = 0;  // fraction of the next character accumulated
};

}  // namespace koikoi::engine
