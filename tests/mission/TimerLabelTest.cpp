/*
 * Tables of inputs and expected results for the timer text and for the choice of a sleigh template
 * from a stored number.
 */
#include <gtest/gtest.h>

#include "mission/SleighTemplates.h"
#include "mission/TimerLabel.h"

TEST(TimerLabel, MinutesAndTwoDigitSeconds) {
    // Fractions are rounded down, below zero too: -0.5 is minute -1 plus 59.5 s, hence -1:59.
    struct Case {
        float seconds;
        const char* label;
    } cases[] = {{59, "0:59"}, {75, "1:15"}, {0, "0:00"}, {60.5f, "1:00"}, {9.99f, "0:09"},
                 {600, "10:00"}, {-0.5f, "-1:59"}, {-60, "-1:00"}};
    for (auto c : cases) EXPECT_EQ(TimerLabel(c.seconds), c.label) << c.seconds;
}

TEST(SleighTemplates, TwelveSleighsAndTheDefault) {
    // Values run in three groups of four, so 7 is the fourth of the second group. Outside 0 to 11
    // the template of 0 is used, and only the object name shows the fallback.
    struct Case {
        int value;
        const char* path;
        const char* name;
    } cases[] = {{0, "Sleighs/Female Sleigh 1", "Sleigh"}, {3, "Sleighs/Female Sleigh 4", "Sleigh"},
                 {4, "Sleighs/Male Sleigh 1", "Sleigh"},   {7, "Sleighs/Male Sleigh 4", "Sleigh"},
                 {8, "Sleighs/White Sleigh 1", "Sleigh"},  {11, "Sleighs/White Sleigh 4", "Sleigh"},
                 {12, "Sleighs/Female Sleigh 1", "Sleigh Default"}, {-1, "Sleighs/Female Sleigh 1", "Sleigh Default"}};
    for (auto c : cases) {
        SleighChoice choice = SleighTemplateFor(c.value);
        EXPECT_EQ(choice.templatePath, c.path) << c.value;
        EXPECT_EQ(choice.objectName, c.name) << c.value;
    }
}
