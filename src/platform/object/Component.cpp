#include "platform/object/Component.h"

#include "platform/base/Log.h"
#include "platform/object/Engine.h"

Transform& Component::transform() const { return object_->transform; }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || !object_->activeInHierarchy() || !awoken_ || !alive()) return;
    Engine& engine = object_->engine();
    if (enabled)
        engine.activated(*this);
    else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::StartCoroutine(Sequence sequence) {
    if (!object_->activeInHierarchy()) {
        Log::line("Coroutine couldn't be started because the game object '" + object_->name + "' is inactive!");
        return;
    }
    object_->engine().scheduler().start(*this, std::move(sequence));
}

void Component::StopAllCoroutines() { object_->engine().scheduler().stopAll(*this); }

void Component::CancelInvoke() { object_->engine().scheduler().cancelDelayed(*this); }

void scheduleDelayedCall(Component& owner, std::function<void()> call, float seconds) {
    Engine& engine = owner.gameObject().engine();
    engine.scheduler().delay(owner, std::move(call), secondsToUs(seconds < 0 ? 0 : seconds));
}
