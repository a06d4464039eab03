#pragma once
#include "platform/object/Object.h"

class Collider;
class PlayableDirector;

// The steps both drop spots (DeliveryTrigger and DeliveryTriggerNew) take on a delivery; each
// runs them in its own order, with its own steps between.
namespace VictorySteps {

// The sleigh drove in while the drop spot is armed: disarms it and records the delivery.
bool Arrived(Collider& other, bool& On);
// Halts the body of the object tagged "Player", then takes away the drop spot and the panel.
void HaltSleigh(const Ref<Object>& dropSpot, const Ref<Object>& sleighUi);
// Santa gets off: the seated figure goes, the standing one comes.
void SantaGetsOff(const Ref<Object>& sitting, const Ref<Object>& standing);
// The registered countdown ends at its next step; its label keeps the time left.
void StopCountdown();
// Seconds the victory timeline runs (0 without one).
float Length(const Ref<PlayableDirector>& director);
// The sleigh goes and the level-complete dialog comes up.
void ShowLevelComplete(const Ref<Object>& dialog);
// The win music.
void PlayWinMusic();

}  // namespace VictorySteps

// Halts the body of the object tagged "Player" (the sleigh, or the sleigh a tagged collider belongs to).
void StopTaggedPlayer();
