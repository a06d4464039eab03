#pragma once

class Object;

// The gift pick-up steps shared by the gift's own trigger and the sleigh's collectors: one gift
// into the wallet and the mission count, counters and chime, the sparkle where it lay, and the
// gift removed. A gift is counted once, however many triggers report it.
namespace GiftPickup {

// Marks the gift as taken; false when it already was (collected, removed or switched off) or
// the delivery has begun.
bool Claim(Object& gift);
// The pick-up steps for a gift that has been claimed.
void Collect(Object& gift);

}  // namespace GiftPickup
