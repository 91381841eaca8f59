#pragma once
// What a screen's layer tells the shell about its own touch listener, so that drivers and tests can see whether the
// screen takes touches now. The scene frame implements it for every level; a layer without it reports nothing.

namespace airport {

class SceneWithInput {
public:
    virtual ~SceneWithInput() = default;
    virtual bool touchInputOn() const = 0;
};

}  // namespace airport
