// The look of a bundled element set from the built-in site, as the tracker takes it (no refraction), for the
// tracking tests with and without a mount.
#pragma once

#include <gtest/gtest.h>

#include "ephemeris/PassPrediction.h"
#include "sites/Sites.h"

namespace zen::test {

// The set with that catalogue number of the list; a failure when there is none.
inline PassLook TrackingLook(ElementListState& elements, EphemerisState& ephemeris, int catalogueNumber) {
  for (int k = 1; k <= elements.ElementCount; ++k)
    if (ElementAt(elements, k).CatalogueNumber == catalogueNumber) {
      PassLook look;
      look.ephemeris = &ephemeris;
      look.site = DefaultSite();
      look.satellite = ElementAt(elements, k);
      look.theory = ElementTheory(elements, k);
      look.refract = false;
      return look;
    }
  ADD_FAILURE() << "no set " << catalogueNumber;
  PassLook none;
  return none;
}

}  // namespace zen::test
