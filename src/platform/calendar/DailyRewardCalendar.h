#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/base/Signal.h"
#include "platform/calendar/CalendarDate.h"
#include "platform/calendar/CalendarRecord.h"
#include "platform/calendar/RewardTable.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

class Button;
class Text;

// A daily-reward calendar with its own panel, clock and record. One gift can be claimed per day
// of its clock. From December 1 to 24 it is an Advent calendar, one door a day (today's door;
// a door missed stays shut); the rest of the year a weekly cycle, each claim the next day of the
// cycle. Claiming raises onClaimPrize with the claimed day (from 1): the door, or the day of the
// cycle; reward(day) is that day's entry. The game turns claims into gifts; the calendar only
// counts them, so a claim that nobody hears is still counted.
//
// Its clock is the local date (CalendarClock) plus the days GrantNextDayGift() has moved it on.
// A day is claimable only after the day of the last claim, so turning the system clock back
// never opens a claimed day again. The record is saved at every change, twice over; a damaged
// record falls back to its copy, and with both damaged today counts as claimed.
//
// The component sits on an object that is always active (so the game can find it while the
// panel is shut) and lays the panel out: one door per day, from the door template, into `grid`.
class DailyRewardCalendar : public Component {
public:
    int id = 0;
    std::string rewards = "Rewards/Daily";        // the reward table (see RewardTable)
    std::string doorTemplate = "UI/Calendar Door";  // "Number", "Amount", "Picture", "Claimed", "Today"
    Ref<Object> grid;
    int columns = 8;
    glm::vec2 doorSize{110.0f, 110.0f};
    glm::vec2 spacing{10.0f, 10.0f};
    Ref<Text> title;
    Ref<Text> status;
    Ref<Button> claimButton;
    Ref<Object> comeBack;  // shown while nothing can be claimed, in the claim button's place
    Ref<Object> badge;     // shown while a gift waits
    std::string adventTitle = "Advent calendar";
    std::string weekTitle = "Daily gifts";
    std::string claimText = "Today: {amount} {unit}";  // {day}, {amount}, {unit}
    std::string waitText = "Come back tomorrow";
    glm::vec4 closedColor{0.2f, 0.3f, 0.45f, 1.0f};
    glm::vec4 todayColor{0.95f, 0.75f, 0.2f, 1.0f};
    glm::vec4 claimedColor{0.2f, 0.55f, 0.3f, 1.0f};
    glm::vec4 missedColor{0.25f, 0.25f, 0.3f, 0.6f};

    Signal<int> onClaimPrize;

    // The live calendar with this id, or none.
    static DailyRewardCalendar* Get(int id);

    CalendarDate date() const;  // the calendar's own clock
    bool adventSeason() const;
    int days() const;                          // doors (or cycle days) of the season
    const DailyReward* reward(int day) const;  // the season's day-th entry; none out of range
    int claimableDay() const;                  // 0: nothing today
    const CalendarRecord& record() const { return record_; }

    void Claim();
    // Moves the clock one day on, so that the next day's gift can be claimed now.
    void GrantNextDayGift();
    void Refresh();

    enum class DoorState { Closed, Today, Claimed, Missed };
    DoorState doorState(int day) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void fields(Fields& f) override;
    void methods(Methods& m) override;

private:
    std::string key() const;
    void loadRecord();
    void saveRecord();
    void layDoors();
    void showDoor(Object& door, int day) const;

    RewardTable table_;
    CalendarRecord record_;
    std::vector<Ref<Object>> doors_;
    bool doorsAdvent_ = false;
    CalendarDate shownDate_;
};
