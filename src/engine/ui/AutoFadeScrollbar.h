// A scrollbar whose handle shows only while the content is being scrolled.
//
// It listens to the scrollbar's value: every change is a scroll. The handle (white) fades in over
// 0.2 s, stays 2 s after the last scroll, then fades out over 0.4 s; a scroll while it fades out
// fades it in again. IgnoreFirstFadeIn() swallows the next fade-in, for screens whose first layout
// pass moves the scrollbar.
//
//     auto& fade = barNode.AddComponent<AutoFadeScrollbar>();  // on the Scrollbar's node
//     fade.SetHandle(&handleImage);                           // else the image of the handle rect
#pragma once

#include "engine/Component.h"
#include "engine/ui/Image.h"

namespace koikoi::engine {

class Image;
class Scrollbar;

class AutoFadeScrollbar : public Component {
public:
    enum class HandleState { Hide = 0, FadeIn = 1, Show = 2, FadeOut = 3 };

    static constexpr float kFadeInSeconds = 0.2f;
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeOutSeconds = 0.4f;

    // The next change to FadeIn is swallowed.
    void IgnoreFirstFadeIn() { First = true; }
    bool First = false;

    void SetScrollbar(Scrollbar* scrollbar);
    void SetHandle(Image* handle) { _handle = handle; }
    Scrollbar* GetScrollbar() const { return _scrollbar.Get(); }
    Image* Handle() const;

    HandleState State() const { return _state; }
    // Called for every scroll (the scrollbar's value changed).
    void OnScroll();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { SetScrollbar(nullptr); }

private:
    void ChangeState(HandleState next);
    void SetAlpha(float alpha);
    float Alpha() const;

    Ref<Scrollbar> _scrollbar;
    Ref<Image> _handle;
    int _listener = 0;
    HandleState _state = HandleState::Hide;
    float _timer = 0;
    float _fadeFrom = 0;
};

}  // namespace koikoi::engine
