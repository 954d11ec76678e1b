#include "framework/Time_win.h"

CTime CTime::GetCurrentTime() { return CTime(_time64(nullptr)); }

bool CTime::GetAsSystemTime(SYSTEMTIME& local) const {
    tm broken{};
    if (_localtime64_s(&broken, &time_) != 0) return false;
    local = {};
    local.wYear = static_cast<WORD>(broken.tm_year + 1900);
    local.wMonth = static_cast<WORD>(broken.tm_mon + 1);
    local.wDayOfWeek = static_cast<WORD>(broken.tm_wday);
    local.wDay = static_cast<WORD>(broken.tm_mday);
    local.wHour = static_cast<WORD>(broken.tm_hour);
    local.wMinute = static_cast<WORD>(broken.tm_min);
    local.wSecond = static_cast<WORD>(broken.tm_sec);
    return true;
}
