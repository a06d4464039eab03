#pragma once
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/base/Log.h"

// A looping clip of a second that moves nothing: enough for a clip player to play it by name.
inline AnimationClipRef emptyClip(const std::string& name) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = 1.0f;
    c->wrapMode = WrapMode::Loop;
    return c;
}

// How many debug log lines contain `part`.
inline size_t logged(const std::string& part) {
    size_t n = 0;
    for (auto& l : Log::lines()) n += l.find(part) != std::string::npos;
    return n;
}
