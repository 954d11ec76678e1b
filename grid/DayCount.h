#pragma once

namespace orvane {

// 75 years of 365 days: one grid cell each.
inline constexpr int LifeSpanDays = 27375;

// Days lived between two OLE Automation dates (days since 1899-12-30, the time
// of day as the fraction), rounded to the nearest second's worth and clamped
// to 0..LifeSpanDays. Dates before the epoch run backwards within their day
// on that scale, so both are made linear first.
int LivedDaysBetween(double birthOleDate, double nowOleDate);

}  // namespace orvane
