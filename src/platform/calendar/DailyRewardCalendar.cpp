/*
 * Runs a daily-reward panel from the reward table, the saved record and the calendar's own date.
 * Door states are not stored: claimableDay() picks the one day that can be taken, and doorState()
 * derives the others. Claim() and GrantNextDayGift() change the record, save it and then call
 * Refresh(), which brings the panel into line; Update() calls it too when the date changes.
 * Awake() has to load the table and the record before the first Refresh(), since the panel is
 * worked out from both.
 */
#include "platform/calendar/DailyRewardCalendar.h"

#include <algorithm>
#include <map>

#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"
#include "platform/content/Methods.h"
#include "platform/image/Sprite.h"
#include "platform/object/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// The live calendars of one engine, by id.
struct Calendars {
    std::map<int, Ref<DailyRewardCalendar>> byId;
};
Calendars& calendars() { return Engine::current().state<Calendars>(); }

std::string fill(std::string text, const std::string& key, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the key itself cannot
    // loop forever.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

void setText(Object& door, const char* child, const std::string& text) {
    if (Object* o = door.Find(child))
        if (auto* t = o->GetComponent<Text>()) t->text = text;
}
void setShown(Object& door, const char* child, bool shown) {
    if (Object* o = door.Find(child)) o->SetActive(shown);
}
}  // namespace

DailyRewardCalendar* DailyRewardCalendar::Get(int id) {
    // The map lives in the current engine's state, so without an engine there is nothing to look
    // in.
    if (!Engine::exists()) return nullptr;
    auto& byId = calendars().byId;
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second.get();
}

void DailyRewardCalendar::Awake() {
    if (Get(id)) Log::line("DailyRewardCalendar: a second calendar " + std::to_string(id) + " replaces the first");
    calendars().byId[id] = this;
    table_ = RewardTable::load(gameObject().engine().content(), rewards);
    loadRecord();
    Refresh();
}

void DailyRewardCalendar::OnDestroy() {
    auto& byId = calendars().byId;
    // A calendar that was replaced under the same id must not remove its successor, hence the
    // comparison with this.
    if (auto it = byId.find(id); it != byId.end() && it->second.get() == this) byId.erase(it);
}

void DailyRewardCalendar::Update() {
    if (date() != shownDate_) Refresh();  // midnight went by
}

// ---- the clock and the season ---------------------------------------------------------------

CalendarDate DailyRewardCalendar::date() const { return CalendarClock::today().plusDays(record_.clockDays); }

bool DailyRewardCalendar::adventSeason() const {
    CalendarDate d = date();
    // The season is as long as the advent list: 24 entries give December 1 to 24, and an empty
    // list leaves the weekly cycle running through December.
    return d.month == 12 && d.day <= int(table_.advent.size());
}

int DailyRewardCalendar::days() const { return int(adventSeason() ? table_.advent.size() : table_.week.size()); }

// Days count from 1 and the list from 0. Day 0, which claimableDay() returns for "nothing", gives
// nullptr, and Refresh() relies on that.
const DailyReward* DailyRewardCalendar::reward(int day) const {
    const auto& list = adventSeason() ? table_.advent : table_.week;
    return day >= 1 && day <= int(list.size()) ? &list[size_t(day - 1)] : nullptr;
}

namespace {
// Where the weekly cycle stands: its last claimed day, 1..n, or 0 before the first.
int cyclePosition(int weekDay, int n) { return weekDay <= 0 || n <= 0 ? 0 : (weekDay - 1) % n + 1; }
}  // namespace

int DailyRewardCalendar::claimableDay() const {
    CalendarDate d = date();
    if (record_.lastClaim && d <= *record_.lastClaim) return 0;  // claimed today, or the clock went back
    if (adventSeason()) {
        bool open = record_.adventYear == d.year &&
                    std::find(record_.doors.begin(), record_.doors.end(), d.day) != record_.doors.end();
        return open ? 0 : d.day;
    }
    int n = int(table_.week.size());
    // The day after the last claimed one, wrapping at the end. With a week of 7, weekDay 3 gives 3
    // % 7 + 1 = 4, weekDay 7 gives 7 % 7 + 1 = 1, and weekDay 0 gives 1.
    return n == 0 ? 0 : cyclePosition(record_.weekDay, n) % n + 1;
}

DailyRewardCalendar::DoorState DailyRewardCalendar::doorState(int day) const {
    int today = claimableDay();
    // The claimable day is settled first, so the tests below deal only with days that cannot be
    // taken now.
    if (day == today) return DoorState::Today;
    CalendarDate d = date();
    if (adventSeason()) {
        bool open = record_.adventYear == d.year &&
                    std::find(record_.doors.begin(), record_.doors.end(), day) != record_.doors.end();
        if (open) return DoorState::Claimed;
        return day < d.day ? DoorState::Missed : DoorState::Closed;
    }
    // While day 4 waits, days 1 to 3 show as claimed; once it is taken, today is 0 and the
    // record's position makes that 1 to 4. When day 1 of a new round waits, done is 0 and the
    // whole row closes again.
    int done = today > 0 ? today - 1 : cyclePosition(record_.weekDay, int(table_.week.size()));
    return day <= done ? DoorState::Claimed : DoorState::Closed;
}

// ---- claims ---------------------------------------------------------------------------------

void DailyRewardCalendar::Claim() {
    int day = claimableDay();
    if (day == 0) return;
    CalendarDate d = date();
    if (adventSeason()) {
        // The doors belong to one year, so those of an earlier Advent go before the first door of
        // this one is added; otherwise they would count as open.
        if (record_.adventYear != d.year) {
            record_.adventYear = d.year;
            record_.doors.clear();
        }
        record_.doors.push_back(day);
    } else {
        record_.weekDay = day;
    }
    // From here on claimableDay() returns 0 until the calendar's date passes d, so a second call
    // does nothing.
    record_.lastClaim = d;
    saveRecord();  // counted before anyone hears of it: a crash in a listener cannot give it twice
    Refresh();
    onClaimPrize(day);
}

void DailyRewardCalendar::GrantNextDayGift() {
    // After a claim on December 3 the clock reads December 4, which is later than lastClaim, so
    // door 4 opens. The weekly cycle counts claims rather than dates, so there a gift still
    // waiting stays the same day.
    ++record_.clockDays;
    saveRecord();
    Refresh();
}

// ---- the record -----------------------------------------------------------------------------

std::string DailyRewardCalendar::key() const { return "DailyRewardCalendar." + std::to_string(id); }

void DailyRewardCalendar::loadRecord() {
    PrefStore& prefs = gameObject().engine().prefs();
    // Either key is enough to show that a record once existed. If only the copy is left, the empty
    // main text fails to read and the copy is used.
    if (!prefs.HasKey(key()) && !prefs.HasKey(key() + ".copy")) return;  // never claimed
    std::string error;
    if (auto r = CalendarRecord::read(prefs.GetString(key(), ""), error)) {
        record_ = *r;
        return;
    }
    std::string where = "DailyRewardCalendar: the record of calendar " + std::to_string(id) + " (" + key() + ") is damaged: " + error;
    if (auto copy = CalendarRecord::read(prefs.GetString(key() + ".copy", ""), error)) {
        Log::line(where + "; its copy takes its place");
        record_ = *copy;
    } else {
        // Nothing says what was claimed: today, and every door up to today, count as claimed.
        Log::line(where + "; so is its copy: today counts as claimed");
        CalendarDate today = CalendarClock::today();
        // The fresh record also sets clockDays to 0, so the calendar's date equals today and
        // lastClaim blocks it. On December 5 doors 1 to 5 are marked, on December 28 all 24. The
        // weekly cycle starts over at day 1 with the next claim.
        record_ = CalendarRecord{};
        record_.lastClaim = today;
        record_.adventYear = today.year;
        if (today.month == 12)
            for (int door = 1; door <= std::min(today.day, 24); ++door) record_.doors.push_back(door);
    }
    // Both recovery branches end here, so the two keys hold the same readable text again.
    saveRecord();
}

void DailyRewardCalendar::saveRecord() {
    PrefStore& prefs = gameObject().engine().prefs();
    std::string text = record_.write();
    prefs.SetString(key(), text);
    prefs.SetString(key() + ".copy", text);
    prefs.Save();
}

// ---- the panel ------------------------------------------------------------------------------

void DailyRewardCalendar::Refresh() {
    // Update() compares against this date, so it stays quiet until the day changes.
    shownDate_ = date();
    layDoors();
    for (size_t i = 0; i < doors_.size(); ++i)
        if (doors_[i]) showDoor(*doors_[i], int(i) + 1);
    int today = claimableDay();
    const DailyReward* gift = reward(today);
    if (title) title->text = adventSeason() ? adventTitle : weekTitle;
    if (status)
        status->text = gift ? fill(fill(fill(claimText, "{day}", std::to_string(today)), "{amount}", std::to_string(gift->amount)),
                                   "{unit}", gift->unit)
                            : waitText;
    if (claimButton) {
        claimButton->interactable = today > 0;
        // Without a comeBack object the button stays visible and is only made inactive to clicks,
        // so its place is not left empty.
        if (comeBack) claimButton->gameObject().SetActive(today > 0);  // the two take turns
    }
    if (comeBack) comeBack->SetActive(today == 0);
    if (badge) badge->SetActive(today > 0);
}

void DailyRewardCalendar::layDoors() {
    int n = days();
    bool advent = adventSeason();
    // The doors are kept while both count and season are the same. The season is compared as well
    // because both lists could have the same length.
    if (int(doors_.size()) == n && doorsAdvent_ == advent) return;
    for (auto& door : doors_) Destroy(door.get());
    doors_.clear();
    doorsAdvent_ = advent;
    if (!grid || n == 0) return;
    // Kept between 1 and n: a column setting of 0 would divide by zero below.
    int cols = std::max(1, std::min(columns, n));
    glm::vec2 step = doorSize + spacing;
    // The block of doors sits in the middle of a grid of fixed height.
    float top = 0;
    // Only with equal vertical anchors is sizeDelta.y the height itself; a stretched grid keeps
    // its doors at the top.
    if (auto* area = grid->GetComponent<RectTransform>(); area && area->anchorMin.y == area->anchorMax.y) {
        int rows = (n + cols - 1) / cols;
        // With 24 doors in 8 columns and a step of 120, the 3 rows take 3 * 120 - 10 = 350, since
        // the last row has no gap under it. A grid 500 high gets a top margin of 75, and one that
        // is too low gets 0.
        top = std::max(0.0f, (area->sizeDelta.y - (float(rows) * step.y - spacing.y)) / 2);
    }
    for (int i = 0; i < n; ++i) {
        Object* door = gameObject().engine().Instantiate(doorTemplate, grid.get());
        // doors_ is then shorter than n, so the next Refresh() tries again.
        if (!door) return;  // the library has said why
        door->name = "Door " + std::to_string(i + 1);
        // A short last row is centred by its own count. With 7 doors in 5 columns the second row
        // holds 2, which sit half a step left and right of the middle.
        int row = i / cols, inRow = std::min(cols, n - row * cols);
        if (auto* rect = door->GetComponent<RectTransform>()) {
            // Anchored at the grid's top centre, so x is measured from the middle and rows go down
            // with negative y.
            rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1.0f};
            rect->sizeDelta = doorSize;
            rect->anchoredPosition = {(float(i % cols) - float(inRow - 1) / 2) * step.x, -top - float(row) * step.y};
        }
        doors_.push_back(door);
    }
}

void DailyRewardCalendar::showDoor(Object& door, int day) const {
    DoorState state = doorState(day);
    const DailyReward* gift = reward(day);
    setText(door, "Number", std::to_string(day));
    setText(door, "Amount", gift ? std::to_string(gift->amount) : "");
    if (Object* picture = door.Find("Picture"))
        if (auto* image = picture->GetComponent<Image>()) {
            // A reward without a picture clears the sprite, and the next line then hides the child
            // rather than show a blank image.
            image->sprite = gift && !gift->picture.empty() ? Sprite::find(gift->picture) : nullptr;
            picture->SetActive(image->sprite != nullptr);
        }
    if (auto* face = door.GetComponent<Image>())
        face->color = state == DoorState::Today     ? todayColor
                      : state == DoorState::Claimed ? claimedColor
                      : state == DoorState::Missed  ? missedColor
                                                    : closedColor;
    setShown(door, "Claimed", state == DoorState::Claimed);
    setShown(door, "Today", state == DoorState::Today);
}

// These names are the keys a content file may set on the component; a key not declared here is
// reported as an unknown field.
void DailyRewardCalendar::fields(Fields& f) {
    f("id", id)("rewards", rewards)("doorTemplate", doorTemplate)("grid", grid)("columns", columns)("doorSize", doorSize)(
        "spacing", spacing)("title", title)("status", status)("claimButton", claimButton)("comeBack", comeBack)(
        "badge", badge)("adventTitle", adventTitle)("weekTitle", weekTitle)("claimText", claimText)("waitText", waitText)(
        "closedColor", closedColor)("todayColor", todayColor)("claimedColor", claimedColor)("missedColor", missedColor);
}

void DailyRewardCalendar::methods(Methods& m) {
    m("Claim", &DailyRewardCalendar::Claim)("GrantNextDayGift", &DailyRewardCalendar::GrantNextDayGift)(
        "Refresh", &DailyRewardCalendar::Refresh);
}
