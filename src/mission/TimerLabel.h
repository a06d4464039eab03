#pragma once
#include <string>

// The countdown as shown on screen: whole minutes, a colon, two-digit seconds ("0:59", "1:15").
// Below zero the minutes go negative and the seconds count down from 59 ("-1:59" at -0.5 s).
std::string TimerLabel(float countdownTime);
