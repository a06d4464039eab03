/*
 * Checks the static lists of enabled renderers against a plain model. Thousands of components are
 * switched on and off at random while a std::set per type records which should be on, and the
 * lists must then match the sets. Destroying the owner at the end must empty both lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace {
template <class T>
std::set<T*> asSet(const std::vector<T*>& list) {
    return {list.begin(), list.end()};
}

// Switches one renderer of `all` at random, keeping `on` in step.
template <class T>
void toggleOne(std::vector<T*>& all, std::set<T*>& on, std::mt19937& rng) {
    T* r = all[rng() % all.size()];
    // The model follows what enabled() says after the switch, not the value asked for.
    r->SetEnabled(!r->enabled());
    if (r->enabled()) on.insert(r);
    else on.erase(r);
}
}  // namespace

// Renderers leave the lists the passes draw from in any order; what stays is exactly the
// enabled ones, each once.
TEST(RendererList, HoldsExactlyTheEnabledRenderersWhateverOrderTheyGoIn) {
    TestEngine t;
    Object& crowd = t.engine.CreateObject("Crowd");
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 4000; ++i) meshes.push_back(crowd.AddComponent<MeshRenderer>());
    for (int i = 0; i < 300; ++i) sprites.push_back(crowd.AddComponent<SpriteRenderer>());
    t.frames(1);
    ASSERT_EQ(MeshRenderer::enabledRenderers().size(), 4000u);

    // A fixed seed gives the same order of switches in each run, so a failure can be repeated.
    std::mt19937 rng(16);
    std::set<MeshRenderer*> onMeshes(meshes.begin(), meshes.end());
    std::set<SpriteRenderer*> onSprites(sprites.begin(), sprites.end());
    // 3000 switches over 300 sprites are about ten for each, so sprites also come back into the
    // list after leaving it.
    for (int round = 0; round < 3000; ++round) {
        toggleOne(meshes, onMeshes, rng);
        toggleOne(sprites, onSprites, rng);
    }
    // Sizes are compared as well because a set swallows duplicates: a renderer listed twice would
    // pass the next check alone.
    EXPECT_EQ(MeshRenderer::enabledRenderers().size(), onMeshes.size()) << "each one once";
    EXPECT_EQ(asSet(MeshRenderer::enabledRenderers()), onMeshes);
    EXPECT_EQ(SpriteRenderer::enabledRenderers().size(), onSprites.size());
    EXPECT_EQ(asSet(SpriteRenderer::enabledRenderers()), onSprites);

    t.engine.Destroy(crowd);
    t.frames(1);
    EXPECT_TRUE(MeshRenderer::enabledRenderers().empty());
    EXPECT_TRUE(SpriteRenderer::enabledRenderers().empty());
}
