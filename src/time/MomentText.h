// Moments typed by the user: on the command line of both programs.
#pragma once

#include <stdexcept>
#include <string_view>

namespace zen {

// A moment text that does not read: the message names the text and what is wrong with it.
struct MomentTextError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ClockMoment: the computer clock as a UTC Julian date.
long double ClockMoment();

// ParseMomentText: a UTC Julian date from a moment text.
//   text  a Julian date ("2451545.0"), an ISO 8601 date-time "YYYY-MM-DDTHH:MM[:SS[.fff]]" (a blank for the "T"
//         allowed) in UTC, with or without a final "Z", or in a zone "+HH:MM"/"-HH:MM" ahead of or behind UTC,
//         which is taken off; a date "YYYY-MM-DD" (calendar dates before 1582-10-15 are Julian); or "now"
// Returns the Julian date; throws MomentTextError for a text that does not read, a date that does not exist, or
// a Julian date outside 0 ... 5373484.5 (years -4712 to 9999, the range of the date texts).
long double ParseMomentText(std::string_view text);

}  // namespace zen
