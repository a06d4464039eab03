#pragma once
#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Text;

// On the game-over dialog: says why the mission was lost ("Time is up", "Three crashes into the
// same obstacle") in its message when it comes up.
class GameOverReason : public Component {
public:
    Ref<Text> Message;

    void OnEnable() override;
    void fields(Fields& f) override;
};
