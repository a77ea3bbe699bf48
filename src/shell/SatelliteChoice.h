// The satellite choice of the commands that need a satellite ("&", "L", "V") when none is chosen: the element-set
// chooser over the element list, with "папка" leading to another element file.
#pragma once

#include <optional>

#include "orbits/ElementSet.h"
#include "shell/DialogHost.h"

namespace zen {

struct Session;

// ChooseSatellite: repeats the element-set chooser; a chosen set is returned (a copy of it in the list, which the
// chooser has sorted by name); after "папка" the element-file chooser runs and a file chosen is read (kinds 'N',
// 'I', 'K'; kind 'Z' shows the path followed by "  нет элементов", a Relative file is not read here), then the
// chooser is shown again; otherwise nothing is returned.
std::optional<TElementSet> ChooseSatellite(DialogHost& host, Session& session, ElementListState& elements);

}  // namespace zen
