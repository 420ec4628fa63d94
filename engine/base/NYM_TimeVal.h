#pragma once

#include <cstdint>

// A millisecond time value: a moment on the process's millisecond tick (absolute) or a
// duration (relative). Ticks are 32-bit and wrap, so moments compare by signed difference.
class NYM_TimeVal {
public:
    // Where the current tick comes from; tests install their own clock.
    using TickSource = std::int32_t (*)();

    NYM_TimeVal();
    NYM_TimeVal(const NYM_TimeVal& other);
    NYM_TimeVal& operator=(const NYM_TimeVal& other) = default;
    ~NYM_TimeVal();

    void setCurrent();
    static std::int32_t getCurrent();
    // Installs a tick source; null restores the monotonic system clock.
    static void setTickSource(TickSource source);

    void set(int isAbsolute, std::int32_t ms);
    void setSec(std::int32_t s);
    void setMsec(std::int32_t ms);
    std::uint32_t getSec() const;
    std::int32_t getMsec() const { return val; }
    bool isAbsolute() const { return absolute != 0; }

    void addMsec(std::int32_t ms);
    void addSec(std::int32_t s) { addMsec(s * 1000); }
    void add(const NYM_TimeVal& other) { addMsec(other.val); }
    void subMsec(std::int32_t ms) { addMsec(-ms); }
    void subSec(std::int32_t s) { addMsec(-s * 1000); }
    void sub(const NYM_TimeVal& other) { subMsec(other.val); }

    // this - other, negative when this is earlier (wrap-safe).
    std::int32_t cmp(const NYM_TimeVal& other) const;

    int absolute;
    std::int32_t val;

    static int objectCount;
};
