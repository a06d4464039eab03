/*
 * Keeps the running mission's record in the engine's state and turns it into status text. begin
 * replaces the whole record, so no flag, count or best carries over from the mission before.
 */
#include "mission/MissionRecord.h"

#include <fmt/format.h>

#include "platform/object/Engine.h"
#include "platform/wallet/CoinWallet.h"

MissionRecord& MissionRecord::current() { return Engine::current().state<MissionRecord>(); }

void MissionRecord::begin(const std::string& level) {
    current() = MissionRecord{};
    current().level = level;
}

std::string MissionStatus(const MissionRecord& r) {
    // The order settles records with several flags: giving up after the time ran out sets both
    // timeUp and failed, and reads "failed".
    if (r.delivered) return "delivered";
    if (r.failed) return "failed";
    if (r.timeUp) return "timeup";
    return "running";
}

std::string MissionResultLine() {
    const MissionRecord& r = MissionRecord::current();
    std::string balance = std::to_string(CoinWallet::Balance());
    return fmt::format("result: {} level={} time_left={:g} gifts={} balance={} crashes={}", MissionStatus(r),
                       r.level.empty() ? "none" : r.level, r.timeLeft, r.gifts, balance, r.crashes);
}
