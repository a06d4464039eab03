/*
 * Runs the daily reward calendar through chosen dates and checks which day it offers, what a claim
 * grants, what it stores and what its panel shows. CalendarClock::fix sets the date, so no test
 * depends on the real day. The usual path is to build a TestEngine, fix the date, wake a calendar
 * through the Calendar fixture, then move the date, refresh and claim. Claims reach the tests
 * through the onClaimPrize event, which the fixture gathers in a list, so a gift granted twice
 * appears as an extra entry.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/content/ContentLibrary.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using Door = DailyRewardCalendar::DoorState;

namespace {
// Takes valid ISO dates only, as the result of fromIso is dereferenced directly.
CalendarDate day(const char* iso) { return *CalendarDate::fromIso(iso); }

// Calendar 0 with the game's reward table, laid out into a grid of its own, claims counted.
struct Calendar {
    // The objects belong to the engine, so the fixture must not be used after its TestEngine is
    // gone. The claim handler captures this, so the fixture must also stay where it was built and
    // not be copied.
    explicit Calendar(TestEngine& t) {
        Object& panel = t.engine.CreateObject("Panel");
        panel.AddComponent<Canvas>();
        Object& grid = t.engine.CreateObject("Grid", &panel);
        grid.AddComponent<RectTransform>();
        Object& claim = t.engine.CreateObject("Claim", &panel);
        claim.AddComponent<RectTransform>();
        Object& status = t.engine.CreateObject("Status", &panel);
        status.AddComponent<RectTransform>();
        Object& holder = t.engine.CreateObject("Calendar");
        holder.SetActive(false);  // wakes once its fields are set, as content does
        c = holder.AddComponent<DailyRewardCalendar>();
        c->grid = &grid;
        c->claimButton = claim.AddComponent<Button>();
        c->status = status.AddComponent<Text>();
        c->onClaimPrize.connect([this](int d) { claimed.push_back(d); });
        holder.SetActive(true);
    }
    // Lets a test write cal->x for the component itself and cal.x for the fixture's helpers.
    DailyRewardCalendar* operator->() { return c; }
    // A day without a reward gives -1, which keeps it apart from a day whose reward is worth 0.
    int amount(int d) { return c->reward(d) ? c->reward(d)->amount : -1; }
    // Looks the door up by name at each call, because the grid gets new doors when the season
    // changes and a kept pointer could go stale.
    Object* door(int d) { return c->grid->Find("Door " + std::to_string(d)); }

    DailyRewardCalendar* c = nullptr;
    std::vector<int> claimed;
};

bool logged(const std::string& part) {
    for (const auto& line : Log::lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

struct TempFolder {
    fs::path root;
    // The process id and the test's name keep folders apart when tests run side by side. The extra
    // name is for a test that needs a second folder. Declare the folder before the engine that
    // uses it, so that it is destroyed after the engine.
    explicit TempFolder(const std::string& name = "")
        : root(fs::temp_directory_path() / ("sleigh-calendar-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + name)) {
        fs::create_directories(root);
    }
    ~TempFolder() { fs::remove_all(root); }
};
}  // namespace

// December 1 to 24 is Advent, a door a day with rising gifts; the rest of the year a week.
TEST(DailyRewardCalendar, TheSeasonDecidesTheDaysAndTheirGifts) {
    struct Case {
        const char* date;
        bool advent;
        int days, today, gift;
    };
    // The dates sit on both sides of each edge: November 30 and December 1, December 24 and 25.
    // With nothing claimed yet the week offers day 1 whatever the date, while Advent offers the
    // door with the day's own number.
    const Case cases[] = {
        {"2024-11-20", false, 7, 1, 10},  {"2024-11-30", false, 7, 1, 10}, {"2024-12-01", true, 24, 1, 10},
        {"2024-12-05", true, 24, 5, 30},  {"2024-12-23", true, 24, 23, 120}, {"2024-12-24", true, 24, 24, 200},
        {"2024-12-25", false, 7, 1, 10},  {"2025-01-01", false, 7, 1, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.date);
        TestEngine t;
        CalendarClock::fix(day(k.date));
        Calendar cal(t);
        EXPECT_EQ(cal->adventSeason(), k.advent);
        EXPECT_EQ(cal->days(), k.days);
        EXPECT_EQ(cal->grid->children().size(), size_t(k.days)) << "a door per day";
        EXPECT_EQ(cal->claimableDay(), k.today);
        EXPECT_EQ(cal.amount(k.today), k.gift);
        EXPECT_EQ(cal->doorState(k.today), Door::Today);
    }
    TestEngine t;
    CalendarClock::fix(day("2024-12-01"));
    Calendar cal(t);
    // Starts at door 2 so that each door has one before it to compare with. Equal gifts fail as
    // well.
    for (int d = 2; d <= 24; ++d) EXPECT_GT(cal.amount(d), cal.amount(d - 1)) << "door " << d;
}

// One claim a day on the calendar's clock: the week goes round, Advent opens today's door.
TEST(DailyRewardCalendar, ClaimsFollowTheCalendarsClock) {
    TestEngine t;
    CalendarClock::fix(day("2024-11-20"));
    Calendar cal(t);
    // Nine days are two more than the week has, so the eighth claim must come round to day 1 and
    // the ninth to day 2.
    for (int d = 0; d < 9; ++d) {
        CalendarClock::fix(day("2024-11-20").plusDays(d));
        cal->Refresh();
        cal->Claim();
        cal->Claim();  // once a day
    }
    EXPECT_EQ(cal.claimed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
    // Doors 1 and 2 belong to the second round. Door 3 was claimed in the first one, and is closed
    // again because the new round starts with fresh doors.
    EXPECT_EQ(cal->doorState(2), Door::Claimed);
    EXPECT_EQ(cal->doorState(3), Door::Closed);

    cal.claimed.clear();
    CalendarClock::fix(day("2024-12-03"));
    // No Refresh comes between the new date and this claim, so Claim has to notice by itself that
    // the date and the season have changed.
    cal->Claim();
    CalendarClock::fix(day("2024-12-05"));
    cal->Refresh();
    // Doors 1 and 4 were passed by without a claim. Advent does not let them be caught up, unlike
    // the week, which waits at its next day.
    EXPECT_EQ(cal->doorState(1), Door::Missed);
    EXPECT_EQ(cal->doorState(3), Door::Claimed);
    EXPECT_EQ(cal->doorState(4), Door::Missed);
    EXPECT_EQ(cal->doorState(5), Door::Today);
    EXPECT_EQ(cal->doorState(6), Door::Closed);
    cal->Claim();
    EXPECT_EQ(cal.claimed, (std::vector<int>{3, 5}));
    // Zero stands for nothing to claim, since days are numbered from 1.
    EXPECT_EQ(cal->claimableDay(), 0);
}

// Turning the system clock back never opens a day already claimed.
TEST(DailyRewardCalendar, TheClockTurnedBackGrantsNothingTwice) {
    // One date in Advent and one in the week, because the two pick the day to offer in different
    // ways.
    for (const char* claimedOn : {"2024-12-05", "2024-11-20"}) {
        SCOPED_TRACE(claimedOn);
        TestEngine t;
        CalendarDate d = day(claimedOn);
        CalendarClock::fix(d);
        Calendar cal(t);
        cal->Claim();
        ASSERT_EQ(cal.claimed.size(), 1u);
        // From December 5, going back 30 days leaves Advent, and going back 365 lands on December
        // 6 of the year before, inside another Advent whose doors have no claims. The closing 0
        // returns to the day of the claim itself.
        for (int back : {-1, -2, -30, -365, 0}) {
            CalendarClock::fix(d.plusDays(back));
            cal->Refresh();
            EXPECT_EQ(cal->claimableDay(), 0) << back;
            cal->Claim();
        }
        EXPECT_EQ(cal.claimed.size(), 1u);
        // The day after the claim must grant again, so the guard against going back does not lock
        // the calendar for good.
        CalendarClock::fix(d.plusDays(1));
        cal->Claim();
        EXPECT_EQ(cal.claimed.size(), 2u);
    }
}

// The next day's gift moves the calendar's own clock on a day, and that lasts.
TEST(DailyRewardCalendar, TheNextDaysGiftMovesItsClockOnADayForGood) {
    TempFolder folder;
    // A file on disk, since the second engine below has to read what the first one stored.
    std::string prefs = (folder.root / "prefs.sqlite").string();
    {
        TestEngine t(prefs);
        CalendarClock::fix(day("2024-12-05"));
        Calendar cal(t);
        cal->Claim();
        EXPECT_EQ(cal->claimableDay(), 0);
        EXPECT_TRUE(cal.door(5)->Find("Claimed")->activeSelf());
        cal->GrantNextDayGift();
        // The fixed date is still December 5. The day added by the gift makes the calendar see the
        // 6th, and so offer door 6.
        EXPECT_EQ(cal->date(), day("2024-12-06"));
        EXPECT_EQ(cal->claimableDay(), 6);
        EXPECT_TRUE(cal.door(6)->Find("Today")->activeSelf());
        cal->Claim();
        EXPECT_EQ(cal.claimed, (std::vector<int>{5, 6}));
    }
    TestEngine t(prefs);  // the record was saved at every change
    CalendarClock::fix(day("2024-12-06"));
    Calendar cal(t);
    // The stored offset is added to whatever the clock says: December 6 plus 1 gives the 7th, the
    // first door not yet claimed.
    EXPECT_EQ(cal->record().clockDays, 1);
    EXPECT_EQ(cal->record().doors, (std::vector<int>{5, 6}));
    EXPECT_EQ(cal->date(), day("2024-12-07")) << "still a day ahead";
    EXPECT_EQ(cal->claimableDay(), 7);
}

// A damaged record never lets a day be claimed twice: the copy stands in, or today counts.
TEST(DailyRewardCalendar, ADamagedRecordNeverGrantsADayTwice) {
    // Doors 4 and 5 are claimed, the latter on the fixed date, so a calendar that reads this
    // offers nothing today and door 6 tomorrow.
    const std::string good = R"({"lastClaim":"2024-12-05","weekDay":2,"adventYear":2024,"doors":[4,5],"clockDays":0})";
    struct Case {
        const char* what;
        std::string primary, copy;
        int claimableToday, claimableTomorrow;
    };
    const Case cases[] = {
        {"garbage, copy sound", "{not json", good, 0, 6},
        {"a door out of range, copy sound", R"({"lastClaim":"2024-12-05","weekDay":2,"adventYear":2024,"doors":[99],"clockDays":0})", good, 0, 6},
        {"a date that is no date, copy sound", R"({"lastClaim":"2024-13-45","weekDay":2,"adventYear":2024,"doors":[],"clockDays":0})", good, 0, 6},
        {"both damaged", "[]", "42", 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        // Both texts must be in place before the calendar wakes, as the damage is already expected
        // in the log right after that.
        t.engine.prefs().SetString("DailyRewardCalendar.0", c.primary);
        t.engine.prefs().SetString("DailyRewardCalendar.0.copy", c.copy);
        CalendarClock::fix(day("2024-12-05"));
        Calendar cal(t);
        EXPECT_TRUE(logged("DailyRewardCalendar: the record of calendar 0 (DailyRewardCalendar.0) is damaged"));
        EXPECT_EQ(cal->claimableDay(), c.claimableToday);
        cal->Claim();
        // When both texts are damaged, nothing tells that doors 4 and 5 were opened, yet they must
        // count as claimed and not as missed or waiting. Losing a gift is preferred to granting
        // one twice.
        EXPECT_EQ(cal->doorState(4), Door::Claimed);
        EXPECT_EQ(cal->doorState(5), Door::Claimed);
        CalendarClock::fix(day("2024-12-06"));
        cal->Refresh();
        EXPECT_EQ(cal->claimableDay(), c.claimableTomorrow);
        std::string error;
        // The main record must be readable again after the claim, even where the copy had to stand
        // in for it.
        EXPECT_TRUE(CalendarRecord::read(t.engine.prefs().GetString("DailyRewardCalendar.0", ""), error)) << "mended";
    }
}

// A bad reward table is reported with its file and field; the calendar goes on working.
TEST(DailyRewardCalendar, ABadRewardTableIsReportedAndTheCalendarStillWorks) {
    TempFolder content;
    fs::create_directories(content.root / "Rewards");
    fs::create_directories(content.root / "UI");
    // The grid builds its doors from this template. Using the real one leaves the reward table as
    // the one bad file.
    fs::copy_file(fs::path(SLEIGH_CONTENT_DIR) / "UI/Calendar Door.json", content.root / "UI/Calendar Door.json");
    // Advent gets two entries, the second with a fraction. The week gets four: a good one, one
    // with text for its amount, one that is no object, and one with a good amount but a bad
    // picture and unit. The temporary stream closes at the end of the statement, so the file is
    // complete before the engine starts.
    std::ofstream(content.root / "Rewards/Daily.json")
        << R"({"advent": [{"amount": 10}, {"amount": 2.5}], "week": [{"amount": 10}, {"amount": "lots"}, "oops", {"amount": 5, "picture": "Unicorn", "unit": 3}]})";
    {
    TestEngine t(":memory:", content.root.string());
    CalendarClock::fix(day("2024-11-20"));
    Calendar cal(t);
    // All six reports are expected from one load, so a bad field must not end the checking of the
    // fields after it.
    for (const char* report : {"Rewards/Daily: field \"advent[1].amount\"", "Rewards/Daily: field \"advent\": expected 24 doors",
                               "Rewards/Daily: field \"week[1].amount\"", "Rewards/Daily: field \"week[2]\"",
                               "Rewards/Daily: field \"week[3].picture\"", "Rewards/Daily: field \"week[3].unit\""})
        EXPECT_TRUE(logged(report)) << report;
    // Bad entries keep their place as days, or the days after them would move up.
    EXPECT_EQ(cal->days(), 4);
    EXPECT_EQ(cal.amount(1), 10);
    EXPECT_EQ(cal.amount(2), 0) << "a bad entry grants nothing";
    cal->Claim();
    CalendarClock::fix(day("2024-11-21"));
    cal->Claim();
    // Day 2 is worth nothing but can still be claimed, so a bad entry does not hold up the week.
    EXPECT_EQ(cal.claimed, (std::vector<int>{1, 2}));
    // The broken table has two Advent doors, so December 1 still counts as Advent and December 3
    // does not.
    CalendarClock::fix(day("2024-12-01"));
    cal->Refresh();
    EXPECT_TRUE(cal->adventSeason());
    CalendarClock::fix(day("2024-12-03"));
    cal->Refresh();
    EXPECT_FALSE(cal->adventSeason()) << "the days Advent has no door for go on with the week";
    }

    TempFolder empty("-empty");
    TestEngine bare(":memory:", empty.root.string());
    Calendar none(bare);
    EXPECT_TRUE(logged("Rewards/Daily: not found"));
    // Without a table there is no day to offer, and a claim must pass without an event.
    EXPECT_EQ(none->claimableDay(), 0);
    none->Claim();
    EXPECT_TRUE(none.claimed.empty());
}

// The panel: a grid of doors, today's lit, the claimed ones marked, the claim button live only
// while a gift waits; midnight refreshes it by itself.
TEST(DailyRewardCalendar, ThePanelShowsTheDays) {
    TestEngine t;
    CalendarClock::fix(day("2024-12-10"));
    Calendar cal(t);
    ASSERT_EQ(cal->grid->children().size(), 24u);
    auto position = [&](int d) { return cal.door(d)->GetComponent<RectTransform>()->anchoredPosition; };
    // The 24 doors make three rows of eight. Door 9 opens the second row, which lies at a smaller
    // y, and doors 1 and 8 stand at mirrored x values around the middle.
    EXPECT_EQ(position(1).y, position(8).y) << "eight to a row";
    EXPECT_LT(position(9).y, position(1).y);
    EXPECT_FLOAT_EQ(position(1).x, -position(8).x) << "rows centred";
    EXPECT_EQ(cal.door(10)->Find("Number")->GetComponent<Text>()->text, "10");
    EXPECT_EQ(cal.door(10)->Find("Amount")->GetComponent<Text>()->text, "55");
    EXPECT_TRUE(cal.door(10)->Find("Today")->activeSelf());
    EXPECT_TRUE(cal->claimButton->interactable);
    EXPECT_EQ(cal->status->text, "Today: 55 gifts");

    cal->Claim();
    EXPECT_FALSE(cal.door(10)->Find("Today")->activeSelf());
    EXPECT_TRUE(cal.door(10)->Find("Claimed")->activeSelf());
    EXPECT_FALSE(cal->claimButton->interactable);
    EXPECT_EQ(cal->status->text, "Come back tomorrow");

    CalendarClock::fix(day("2024-12-11"));
    // Refresh is not called here: one frame must be enough for the calendar to notice the new
    // date.
    t.frames(1);
    EXPECT_TRUE(cal.door(11)->Find("Today")->activeSelf());
    EXPECT_TRUE(cal->claimButton->interactable);
    CalendarClock::fix(day("2024-12-25"));
    t.frames(1);
    // Counts exactly seven, so the 24 Advent doors must be gone within the same frame that brings
    // in the week's.
    EXPECT_EQ(cal->grid->children().size(), 7u) << "the week's doors after Christmas";
}
