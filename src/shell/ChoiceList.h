// The choice lists of the list chooser: the time steps of "+" and "-" and the field sizes of the chart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

// Most entries a choice list holds.
inline constexpr int kChoiceCapacity = 30;

struct ChoiceEntry {
  std::string text;       // Windows-1251, at most 255 characters
  long double value = 0;  // days for the step list, degrees of half-height for the field list
};

// One list, refilled just before the chooser shows it; entries[k - 1] is entry k.
struct ChoiceList {
  std::array<ChoiceEntry, kChoiceCapacity> entries{};
  std::int16_t choiceCount = 0;

  // Entry k, 1 <= k <= choiceCount (checked by the caller).
  const ChoiceEntry& operator[](int k) const { return entries[static_cast<std::size_t>(k - 1)]; }
};

// Fixed steps that commands set directly, with their positions in the step list.
inline constexpr std::int16_t kHourStepIndex = 18;         // reset and a new site: 1 hour
inline constexpr std::int16_t kTenSecondsStepIndex = 26;   // view from a satellite, a chosen satellite
inline constexpr std::int16_t kTenMinutesStepIndex = 21;   // the globe's satellites
inline constexpr long double kHourStep = 1.0L / 24;
inline constexpr long double kTenSecondsStep = 10 * (1.0L / 86400);
inline constexpr long double kTenMinutesStep = 10 * (1.0L / 1440);

// BuildStepList: the 30 time steps from 10 years down to a tenth of a second, values in days computed in extended
// precision as count * (1/24, 1/1440 or 1/86400); choiceCount := 30.
void BuildStepList(ChoiceList& list);

// Field-list start and step of the half-height, degrees: the bright list's wide fields or the deep catalogue's
// narrow ones.
inline constexpr long double kBrightFieldStart = 15.0L, kBrightFieldStep = 1.25L;
inline constexpr long double kDeepFieldStart = 1.5L, kDeepFieldStep = 0.125L;
inline constexpr int kFieldChoices = 12;

// BuildFieldList: the 12 field sizes for the star source in use and the plot box's shape.
//   brightListInUse            the bright-star list draws the chart (else the deep catalogue)
//   halfWidthPx, halfHeightPx  half-sizes of the chart's plot box, pixels (at least 1 is assumed)
// Entry k has the half-height v = start - (k - 1) * step degrees and the text three blanks + width + "  x  " +
// height, each as D°MM' of the full size (2 v * halfWidthPx / halfHeightPx and 2 v), seconds dropped;
// choiceCount := 12.
void BuildFieldList(ChoiceList& list, bool brightListInUse, std::int32_t halfWidthPx, std::int32_t halfHeightPx);

// The lines the chooser shows for a list: each text preceded by three more blanks.
std::vector<std::string> ChooserLines(const ChoiceList& list);

}  // namespace zen
