/*
 * Stores millisecond moments and durations as 32-bit values that wrap like a tick counter. Every
 * addition and comparison goes through unsigned arithmetic, so crossing the wrap never overflows a
 * signed int. The current tick comes from a replaceable function pointer, which is the monotonic
 * clock by default. objectCount follows constructions and destructions, copies included.
 */
#include "engine/base/NYM_TimeVal.h"

#include <chrono>

int NYM_TimeVal::objectCount = 0;

namespace {
constexpr std::uint32_t msecPerSec = 1000;

// Milliseconds on the monotonic clock, cut to 32 bits like a system tick count.
std::int32_t steadyTick() {
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    // Keeps only the low 32 bits of the millisecond count, so the tick wraps about every 49.7
    // days.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

NYM_TimeVal::TickSource tickSource = &steadyTick;

std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
} // namespace

NYM_TimeVal::NYM_TimeVal() : absolute(1), val(0) {
    ++objectCount;
}

NYM_TimeVal::NYM_TimeVal(const NYM_TimeVal& other) : absolute(other.absolute), val(other.val) {
    ++objectCount;
}

NYM_TimeVal::~NYM_TimeVal() {
    --objectCount;
}

std::int32_t NYM_TimeVal::getCurrent() {
    return tickSource();
}

void NYM_TimeVal::setTickSource(TickSource source) {
    tickSource = source ? source : &steadyTick;
}

void NYM_TimeVal::setCurrent() {
    absolute = 1;
    val = getCurrent();
}

void NYM_TimeVal::set(int isAbsolute, std::int32_t ms) {
    absolute = isAbsolute ? 1 : 0;
    val = ms;
}

void NYM_TimeVal::setSec(std::int32_t s) {
    absolute = 0;
    val = static_cast<std::int32_t>(static_cast<std::uint32_t>(s) * msecPerSec);
}

void NYM_TimeVal::setMsec(std::int32_t ms) {
    absolute = 0;
    val = ms;
}

std::uint32_t NYM_TimeVal::getSec() const {
    return static_cast<std::uint32_t>(val) / msecPerSec;
}

void NYM_TimeVal::addMsec(std::int32_t ms) {
    val = wrappingAdd(val, ms);
}

std::int32_t NYM_TimeVal::cmp(const NYM_TimeVal& other) const {
    // Example: this 5 and other -3 (a tick just before the wrap) give 8, so the later tick
    // compares greater.
    return wrappingAdd(val, -other.val);
}
