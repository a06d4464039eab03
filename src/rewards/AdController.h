#pragma once
#include <string>

#include "core/RewardedAds.h"
#include "rewards/RewardPlacement.h"

// The game's one gateway to rewarded video ads: 100 gifts, a fresh minute when time ran out in
// a mission, or the next day's daily gift. It asks the advertising service for a ready ad on
// the first network, then the second, and grants the reward only when the service reports the
// ad completed; the placement that comes back with the event alone decides what is granted.
// The first controller lives for the whole run; later copies remove themselves.
class AdController : public RewardedAds {
public:
    static inline Ref<AdController> instance;

    // The service's names of the two networks, always tried in this order.
    static inline const std::string firstNetwork = "house";
    static inline const std::string secondNetwork = "cards";
    static constexpr int giftReward = 100;
    static constexpr float extraTime = 60.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void methods(Methods& m) override;

    void Rewardedforgifts() override;
    void RewardedforTime() override;
    void RewardedUnlockGift() override;
    void OnClickDownload(std::string urlString);

private:
    void request(RewardPlacement placement);
    void RewardedAdCompletedHandler(const std::string& network, const std::string& placement);
    void RewardedAdSkippedHandler(const std::string& network, const std::string& placement);
    static bool ourNetwork(const std::string& network);
    static void showBalance();
};
