// Lets a controller that outlives scenes notice that a new scene has loaded: it leaves a
// token with the scene's root, and the token goes when that scene is unloaded.
#pragma once

#include <memory>

#include "platform/behaviour.h"
#include "platform/engine.h"

class SceneWatch {
public:
    // True on the first call after a scene was loaded (and on the very first call).
    bool NewScene(ie::Engine& engine) {
        if (!token_.expired()) return false;
        auto token = std::make_shared<char>(0);
        engine.sceneRoot().AddBehaviour<Holder>(token);
        token_ = token;
        return true;
    }

private:
    struct Holder : ie::Behaviour {
        explicit Holder(std::shared_ptr<char> t) : token(std::move(t)) {}
        std::shared_ptr<char> token;
    };
    std::weak_ptr<char> token_;
};
