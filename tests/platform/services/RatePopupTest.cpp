#include <gtest/gtest.h>

#include <climits>

#include "platform/prefs/PrefStore.h"
#include "platform/services/RatePopup.h"
#include "support/TestEngine.h"

// Each run counts one start; a count already at the top stays there rather than wrapping.
TEST(RatePopup, CountsAStartPerRunAndStopsAtTheTop) {
    struct Case {
        int stored;
        int after;
        bool offered;
    };
    for (const Case& c : {Case{0, 1, false}, Case{2, 3, true}, Case{INT_MAX - 1, INT_MAX, true},
                          Case{INT_MAX, INT_MAX, true}, Case{-5, 1, false}}) {
        SCOPED_TRACE(c.stored);
        TestEngine t;
        t.engine.prefs().SetInt(RatePopup::startsKey, c.stored);
        RatePopup::ResetForTests();
        EXPECT_EQ(RatePopup::Instance().CanShow(), c.offered);
        EXPECT_EQ(t.engine.prefs().GetInt(RatePopup::startsKey), c.after);
        RatePopup::Instance();  // the same run: no second count
        EXPECT_EQ(t.engine.prefs().GetInt(RatePopup::startsKey), c.after);
        RatePopup::ResetForTests();
    }
}
