// insertbench RECORDS COLLECTIONS: measures how many journaled single-record
// inserts per second the MongoDB server on this machine takes. It drops the
// database "test", writes RECORDS / COLLECTIONS message records into each of
// the collections col1 to colCOLLECTIONS, and logs "write N records/sec" on
// standard error, N being RECORDS divided by the seconds the inserts took.

#include <mongoc/mongoc.h>

#include <chrono>
#include <cstdio>

#include "insertbench/count.h"
#include "insertbench/db_client.h"
#include "insertbench/driver_counters.h"
#include "insertbench/insert_loop.h"
#include "insertbench/logger.h"
#include "insertbench/mongo_handles.h"
#include "insertbench/rate.h"

namespace {

// Status of the orderly stop when a count is missing.
constexpr int kUsageStatus = 2;

}  // namespace

int main(int argc, char** argv) {
  using namespace insertbench;

  mongoc_init();
  // The driver's shared-memory counters lose their name in /dev/shm at once,
  // so a run ended by a signal leaves no file behind. A name that cannot be
  // removed is no reason to stop, nor to write anything.
  (void)removeDriverCountersName();
  // The driver's own log lines (monitoring and the like) stay off the
  // program's streams: standard error holds only the rate or fatal line.
  mongoc_log_set_handler(nullptr, nullptr);

  if (Error err = connectDb(); !err.ok()) logFatal(err.message());

  {
    // A failed drop is neither reported nor a reason to stop.
    DatabaseHandle database(mongoc_client_get_database(client.handle, dbName));
    bson_error_t ignored;
    (void)mongoc_database_drop_with_opts(database.get(), nullptr, &ignored);
  }

  if (argc < 3) {
    std::fputs("usage: insertbench RECORDS COLLECTIONS\n", stderr);
    return kUsageStatus;
  }
  const int64_t nRecords = readCount(argv[1]);
  const int64_t nCollections = readCount(argv[2]);

  const auto start = std::chrono::steady_clock::now();
  if (Error err = writeRecords(client.handle, nRecords, nCollections);
      !err.ok()) {
    logFatal(err.message());
  }
  const int64_t elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();

  logLine(rateMessage(recordsPerSecond(nRecords, elapsed)));
  return 0;
}
