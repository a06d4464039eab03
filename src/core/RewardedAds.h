#pragma once
#include "platform/object/Component.h"

// The rewarded-ad requests that buttons of the menu and the mission make. The controller that
// serves them grants what those scenes show, so it sits above them; they reach it through this
// face only, and find none when no controller lives.
class RewardedAds : public Component {
public:
    static inline Ref<RewardedAds> live;

    virtual void Rewardedforgifts() = 0;    // 100 gifts
    virtual void RewardedforTime() = 0;     // a fresh minute when time ran out
    virtual void RewardedUnlockGift() = 0;  // the next day's daily gift
};
