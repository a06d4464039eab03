// Built against the menu folder: the rewards sit above the menu, which reaches the ad
// controller only through core's RewardedAds.
#include "rewards/AdController.h"
