/*
 * Turns a button's press and release events into triggers on the Animator of the same object.
 */
#include "dressing/ButtonAnimationContoller.h"

#include "platform/anim/Animator.h"
#include "platform/content/Methods.h"

void ButtonAnimationContoller::methods(Methods& m) {
    m("OnButtonPressed", &ButtonAnimationContoller::OnButtonPressed)(
        "OnButtonRelease", &ButtonAnimationContoller::OnButtonRelease);
}

// Looked up again at each enabling; without an Animator, both handlers do nothing.
void ButtonAnimationContoller::OnEnable() { animator_ = gameObject().GetComponent<Animator>(); }

void ButtonAnimationContoller::OnButtonPressed() {
    if (animator_) animator_->SetTrigger("Pressed");
}

void ButtonAnimationContoller::OnButtonRelease() {
    if (animator_) animator_->SetTrigger("Release");
}
