/*
 * Supplies ready-made pieces for BoardServices: cue names, a touch made from the engine's pointer,
 * and a text lookup backed by a message file. They share no state, and the lookup keeps its own
 * dictionary alive.
 */
#include "game/BoardServices.h"

#include "core/Log.h"
#include "core/Resources.h"
#include "core/SystemLanguage.h"
#include "engine/Input.h"

namespace koikoi {

std::string_view BoardSeName(BoardSe se) {
    switch (se) {
        case BoardSe::Shu6:
            return "Shu6";
        case BoardSe::Tan3:
            return "Tan3";
        case BoardSe::Tan1:
            return "Tan1";
        case BoardSe::Shu3:
            return "Shu3";
        case BoardSe::Slam1:
            return "Slam1";
        case BoardSe::Slam3:
            return "Slam3";
    }
    return "";
}

BoardTouch PointerTouch(const engine::Input& input) {
    const engine::PointerState& pointer = input.Pointer();
    BoardTouch touch;
    touch.touchPosition = pointer.position;
    touch.pointerPosition = pointer.position;
    // Down is tested first, so a press and release within one frame reports Down. With no flag set
    // the state stays None, though the positions are still filled.
    if (pointer.down) {
        touch.state = BoardTouch::State::Down;
    } else if (pointer.up) {
        touch.state = BoardTouch::State::Up;
    } else if (pointer.held) {
        touch.state =
            pointer.isTouch && !pointer.moved ? BoardTouch::State::Stationary : BoardTouch::State::Move;
    }
    return touch;
}

std::function<std::string(std::string_view)> MessageFileTexts(bool japanese) {
    // Shared ownership lets copies of the returned function use one dictionary after this call
    // ends. A failed read or load is logged, and a usable function is returned all the same.
    auto dictionary = std::make_shared<MessageDictionary>();
    const std::string_view file =
        MessageFileFor(japanese ? SystemLanguage::Japanese : SystemLanguage::English);
    if (const auto text = Resources::LoadText(file)) {
        const auto result = dictionary->Load(*text);
        if (!result.ok) Log::Error("board texts: " + result.error);
    } else {
        Log::Error("board texts: cannot read " + std::string(file));
    }
    return [dictionary](std::string_view key) { return dictionary->Get(key); };
}

}  // namespace koikoi
