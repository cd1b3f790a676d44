/*
 * Hands a released back key to a single observer. Observers enter the manager's list in Awake and
 * leave it in OnDestroy; Update asks InputManager for the key and passes it to the last entry,
 * which clicks a button or runs its handler. The list holds references that can expire, so dead
 * ones are dropped or skipped.
 */
#include "frame/BackKeyManager.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "frame/InputManager.h"

namespace koikoi {

void BackKeyManager::AddBackKey(BackKeyObserver& observer) {
    std::erase_if(_backKeys, [](const engine::Ref<BackKeyObserver>& r) { return !r; });
    // An observer already listed keeps its place; adding it again does not move it to the end.
    for (const auto& r : _backKeys)
        if (r.Get() == &observer) return;
    _backKeys.emplace_back(&observer);
}

void BackKeyManager::RemoveBackKey(BackKeyObserver& observer) {
    std::erase_if(_backKeys,
                  [&](const engine::Ref<BackKeyObserver>& r) { return !r || r.Get() == &observer; });
}

bool BackKeyManager::IsEnableBackKey() const {
    if (_invalid) return false;
    return GetRuntime().GetInput().IsInputEnabled();
}

std::vector<BackKeyObserver*> BackKeyManager::Observers() const {
    std::vector<BackKeyObserver*> live;
    for (const auto& r : _backKeys)
        if (r) live.push_back(r.Get());
    return live;
}

void BackKeyManager::Update() {
    if (!InputManager::Instance().IsBackKeyTouch() || !IsEnableBackKey()) return;
    std::erase_if(_backKeys, [](const engine::Ref<BackKeyObserver>& r) { return !r; });
    if (_backKeys.empty()) return;
    BackKeyObserver* last = _backKeys.back().Get();
    // Only the last observer is asked: while it is disabled the key goes to nobody, not to an
    // earlier one.
    if (last->IsEnable()) last->Exec();
}

engine::Button* BackKeyButtonObserver::GetButton() {
    // Looked up once, so that a button destroyed later leaves an expired reference, which IsEnable
    // tells apart from never having had one.
    if (!_looked) {
        _looked = true;
        _button = GetComponent<engine::Button>();
    }
    return _button.Get();
}

bool BackKeyButtonObserver::IsEnable() {
    if (!GetNode().ActiveInHierarchy()) return false;
    engine::Button* button = GetButton();
    if (!button) return !_button.Expired();  // none is fine; one that has been destroyed is not
    return button->IsInteractable();
}

void BackKeyButtonObserver::Exec() {
    if (engine::Button* button = GetButton()) button->Click();
}

bool BackKeyObserver::IsEnable() const {
    return _active && GetNode().ActiveInHierarchy();
}

void BackKeyObserver::Exec() {
    for (const auto& ref : buttons) {
        BackKeyButtonObserver* b = ref.Get();
        if (b && b->IsEnable()) {
            b->Exec();
            return;
        }
    }
    if (onBackKey) onBackKey();
}

void BackKeyObserver::Awake() {
    BackKeyManager::Instance().AddBackKey(*this);
}

void BackKeyObserver::OnDestroy() {
    // Checked first, because the manager may already be gone when the observer is destroyed.
    if (BackKeyManager::IsInstance()) BackKeyManager::Instance().RemoveBackKey(*this);
}

}  // namespace koikoi
