#pragma once
#include <string>
#include <vector>

#include "platform/object/Component.h"

// The shop record carried by a showroom model: its place in the browse order, the key its
// unlocked mark is kept under, its price in gifts, and whether it comes free.
class UnlockableCharacter : public Component {
public:
    int characterSequenceNumber = 0;
    std::string characterName;
    int price = 0;
    bool isFree = false;
    std::vector<float> stats;  // the model's ratings (0..1) as the showroom's bars show them

    // Owned: free, or marked 1 under `characterName`.
    bool isUnlocked() const;
    // Spends `price` gifts and marks the model unlocked, saved at once. A model already owned
    // succeeds without change; a balance short of the price fails without change.
    bool Unlock();

    void fields(Fields& f) override;
};
