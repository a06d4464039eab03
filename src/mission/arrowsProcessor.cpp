/*
 * Reveals the children of arrowObject one at a time, in child order. Start collects and hides them
 * and shows the first; each NextArrow call moves the index on by one.
 */
#include "mission/arrowsProcessor.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"

void arrowsProcessor::fields(Fields& f) { f("arrowObject", arrowObject)("As", As); }

void arrowsProcessor::methods(Methods& m) { m("NextArrow", &arrowsProcessor::NextArrow); }

void arrowsProcessor::Start() {
    instance = this;
    // The index is static and outlives the component, so a new run has to start it from zero.
    arrowInt = 0;
    As = gameObject().GetComponent<AudioSource>();
    arrowsArray.clear();
    if (arrowObject)
        for (auto& child : arrowObject->children()) arrowsArray.push_back(child.get());
    for (auto& arrow : arrowsArray)
        if (arrow) arrow->SetActive(false);
    reveal(arrowInt);
}

void arrowsProcessor::NextArrow() {
    ++arrowInt;
    reveal(arrowInt);
}

void arrowsProcessor::reveal(int index) {
    // NextArrow keeps counting past the end. With three arrows, indices 0 to 2 are shown, and a
    // request for index 3 returns here without a cue.
    if (index < 0 || index >= static_cast<int>(arrowsArray.size())) return;
    if (arrowsArray[index]) arrowsArray[index]->SetActive(true);
    if (As) As->Play();
}
