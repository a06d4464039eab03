/*
 * Plays a crash on two tracks that Crashed starts together. A coroutine freezes the sleigh, fades
 * to white, has GameManager move the sleigh back and fades in again. Meanwhile LateUpdate runs
 * down the timers of the count panel and the camera shake.
 */
#include "mission/CrashFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mission/GameManager.h"
#include "platform/content/Fields.h"
#include "platform/object/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void CrashFeedback::fields(Fields& f) {
    f("Fade", Fade)("CountPanel", CountPanel)("CountValue", CountValue)("Snow", Snow)("CameraRig", CameraRig)(
        "shakeMetres", shakeMetres);
}

void CrashFeedback::Start() {
    if (Fade) Fade->SetAlpha(0.0f);
    if (CountPanel) CountPanel->alpha = 0.0f;
}

void CrashFeedback::Crashed(int count, int limit) {
    if (CountValue) CountValue->text = std::to_string(count) + "/" + std::to_string(limit);
    countLeft_ = kCountSeconds;
    shakeLeft_ = kShakeSeconds;
    GameManager* gm = GameManager::Instance();
    if (Snow && gm && gm->Sleigh) {
        Snow->transform().setPosition(gm->Sleigh->transform.position() + glm::vec3(0, 1, 0));
        Snow->Play(true);
    }
    // A crash during an earlier one's fade drops that sequence, so a single reset follows.
    StopAllCoroutines();
    StartCoroutine(Crashing());
}

// The sleigh stands where it hit until the reset: it drives through nothing and into nothing more.
void CrashFeedback::hold(bool still) {
    GameManager* gm = GameManager::Instance();
    Rigidbody* body = gm && gm->Sleigh ? gm->Sleigh->GetComponent<Rigidbody>() : nullptr;
    // Acts only on a change, so a restarted sequence leaves an already held body alone. The
    // velocity is cleared while the body is still dynamic.
    if (body && holding_ != still) {
        if (still) body->setVelocity(glm::vec3(0));
        body->setIsKinematic(still);
    }
    holding_ = still;
}

Sequence CrashFeedback::Crashing() {
    resetting_ = true;
    hold(true);
    if (Fade) Fade->CrossFadeAlpha(1.0f, kFadeOutSeconds, false);
    co_await WaitForSeconds(kFadeOutSeconds);
    // Released just before the move, which also clears `holding_` so that the next crash can hold
    // the body again.
    hold(false);
    if (GameManager* gm = GameManager::Instance()) gm->OnClickButton_SleighPositionChange();
    resetting_ = false;
    if (Fade) Fade->CrossFadeAlpha(0.0f, kFadeInSeconds, false);
}

void CrashFeedback::LateUpdate() {
    float dt = Time::deltaTime();
    countLeft_ = std::max(0.0f, countLeft_ - dt);
    // The ratio stays above 1 until 0.3 s remain, so the panel is fully opaque until then; with
    // 0.15 s left its alpha is 0.5.
    if (CountPanel) CountPanel->alpha = std::min(1.0f, countLeft_ / 0.3f);  // fades over its last 0.3 s
    if (shakeLeft_ <= 0.0f || !CameraRig) return;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    // After the follow camera has placed itself: a quick shudder that dies away.
    float t = Time::time(), k = shakeMetres * shakeLeft_ / kShakeSeconds;
    // The strength falls in a straight line: with 0.35 m and 0.2 s of the 0.4 s left, `k` is 0.175
    // m.
    glm::vec3 offset(std::sin(t * 53.0f), std::sin(t * 41.0f + 1.3f) * 0.6f, 0.0f);
    // Added to the current position and not taken back, so this relies on the follow camera
    // setting the position anew each frame.
    CameraRig->transform.setPosition(CameraRig->transform.position() + offset * k);
}
