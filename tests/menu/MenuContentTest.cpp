/*
 * Checks the authored menu content against the code that uses it. Scenes and statues are loaded
 * through the content library, whose error list must stay empty, and each showroom model is
 * instantiated from its selection list and compared with the list's order and bar values.
 */
#include <gtest/gtest.h>

#include "menu/CharacterSelection.h"
#include "menu/DeerCharacterSelection.h"
#include "menu/MenuTestSupport.h"
#include "menu/StatueTable.h"
#include "platform/content/ContentLibrary.h"

using namespace menu_paths;

TEST(MenuContent, ScenesAndStatuesLoadCleanly) {
    SceneTest s;
    // One frame is enough to build the start scene, which moves on to the menu by itself if left
    // running.
    s.load(0, 1);
    s.load(1, 1);
    // Twelve statues: three reindeer times four sleighs, numbered 0 to 11.
    for (int i = 0; i < 12; ++i) {
        Object* statue = s.t.engine.Instantiate(StatuePathFor(i));
        ASSERT_TRUE(statue) << StatuePathFor(i);
        EXPECT_EQ("Sleighs Statues/" + statue->name, StatuePathFor(i));
    }
    const auto& errors = s.t.engine.content().errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Sequence numbers follow the browse order, the first model is free and the others are
// priced, and the bars show each model's own ratings.
template <class Selection>
void checkModels(SceneTest& s, const Selection& sel, size_t count, const std::vector<std::vector<float>>& bars) {
    ASSERT_EQ(sel.Character.size(), count);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(sel.Character[i]);
        Object* model = s.t.engine.Instantiate(sel.Character[i]);
        ASSERT_TRUE(model);
        auto* record = model->GetComponent<UnlockableCharacter>();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->characterSequenceNumber, int(i));
        EXPECT_EQ(record->isFree, i == 0);
        // The free model may cost 0 but not less, and every other model must cost at least 1.
        EXPECT_GT(record->price, i == 0 ? -1 : 0);
        ASSERT_EQ(record->stats.size(), bars.size());
        // The outer index of bars is the rating and the inner one the model, so the lists must be
        // passed in the same order as the record's stats.
        for (size_t b = 0; b < bars.size(); ++b) EXPECT_FLOAT_EQ(record->stats[b], bars[b][i]);
    }
}

TEST(MenuContent, ShowroomModelsMatchTheirBrowseOrder) {
    SceneTest s;
    s.load(1, 1);
    auto& sleighs = s.get<CharacterSelection>(kShowroom);
    auto& deer = s.get<DeerCharacterSelection>(kShowroom);
    checkModels(s, sleighs, 4, {sleighs.Power, sleighs.Speed, sleighs.Energy});
    checkModels(s, deer, 3, {deer.Power, deer.Speed, deer.Energy, deer.Stemina});
}
