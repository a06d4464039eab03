#pragma once
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

class AudioSource;

// The chain of guide arrows to the drop spot: the first shows at the start, and each checkpoint
// passed reveals the next one with a cue. Revealed arrows stay.
class arrowsProcessor : public Component {
public:
    static inline Ref<arrowsProcessor> instance;
    static inline int arrowInt = 0;
    Ref<Object> arrowObject;
    std::vector<Ref<Object>> arrowsArray;
    Ref<AudioSource> As;

    void Start() override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

    void NextArrow();

private:
    void reveal(int index);
};
