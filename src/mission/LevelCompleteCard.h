#pragma once
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Text;

// The level-complete dialog of every level: the gifts collected of the level's total and the
// time left, each beside the best this level has seen, which it keeps in the store under keys
// of its own ("BestGifts3", "BestTimeLeft3"). After the last level it has no NEXT and says so.
class LevelCompleteCard : public Component {
public:
    Ref<Text> Title;
    Ref<Text> Message;
    Ref<Text> Gifts;
    Ref<Text> TimeLeft;
    Ref<Text> BestGifts;
    Ref<Text> BestTime;
    Ref<Object> NewBest;
    Ref<Object> NextButton;
    std::string lastLevelTitle = "All gifts delivered!";
    std::string lastLevelMessage = "Merry Christmas! That was the last house.";

    void OnEnable() override;
    void fields(Fields& f) override;
};
