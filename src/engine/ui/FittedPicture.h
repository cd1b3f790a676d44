// Keeps a full-screen Image's picture at the size it is drawn at: loaded at the rows the screen
// shows of it (the screen's height, or more where the picture's shape makes it cover a wider
// screen), again after a large resize (FittedHeight). A 2560x1440 backdrop in a 1280x720 window
// keeps a quarter of its memory, with the look of the whole picture drawn at half size.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/FittedHeight.h"

namespace koikoi::engine {

class FittedPicture : public Component {
public:
    explicit FittedPicture(std::string path) : _path(std::move(path)) {}

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
    std::string _path;
    FittedHeight _height;
    float _aspect = 0;  // width / height of the picture (0: not loaded yet)
};

}  // namespace koikoi::engine
