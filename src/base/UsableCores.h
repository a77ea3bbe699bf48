// The number of processors this process may run on, for sizing its pools of worker threads.
#pragma once

namespace zen {

// UsableCores: the processors of the process's CPU affinity mask (what taskset, cgroups or a batch system allow),
// not the machine's core count; at least 1.
unsigned UsableCores();

}  // namespace zen
