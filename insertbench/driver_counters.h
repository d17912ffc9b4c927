// The database driver's shared-memory counters.
//
// The driver keeps its performance counters in a shared-memory file,
// /dev/shm/mongoc-PID, which it creates as it initialises itself (before
// main runs) and unlinks only in its own exit-time clean-up. A process ended
// by a signal skips that clean-up and leaves the file behind, and a later
// process that gets the same pid finds the name taken: its driver falls back
// to private counters and warns on standard error before main runs.

#ifndef INSERTBENCH_DRIVER_COUNTERS_H_
#define INSERTBENCH_DRIVER_COUNTERS_H_

#include <sys/types.h>

#include <string>

#include "insertbench/error.h"

namespace insertbench {

// Where the driver of the process `pid` keeps its counters:
// shm_open("/mongoc-PID"), in the system's shared-memory directory.
std::string driverCountersPath(pid_t pid);

// Removes the name of this process's counters file, so that the process
// leaves nothing in /dev/shm however it ends. The mapping, and with it the
// counters, stays valid; the driver's own unlink at exit then finds no name
// and passes over it silently. Call it once the driver is initialised
// (after mongoc_init).
//
// The name goes only while it leads to the very file this process has
// mapped, the same device and inode. A file of that name that is not this
// process's counters stays: one left by an earlier process with this pid (the
// driver then fell back to private counters and maps none), or one of a
// process with this pid in another pid namespace that shares /dev/shm.
// Nothing mapped, as with MONGOC_DISABLE_SHM set, is no error: there is
// nothing to remove.
[[nodiscard]] Error removeDriverCountersName();

}  // namespace insertbench

#endif  // INSERTBENCH_DRIVER_COUNTERS_H_
