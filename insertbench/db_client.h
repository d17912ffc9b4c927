// The benchmark's connection to the MongoDB server.
//
// connectDb() creates the process-wide client and starts it. The client is
// the driver's client pool, whose background monitoring finds the server, and
// the one client taken from it, through which every operation of the run
// goes. Neither is disconnected or released: the end of the process releases
// them.

#ifndef INSERTBENCH_DB_CLIENT_H_
#define INSERTBENCH_DB_CLIENT_H_

#include <mongoc/mongoc.h>

#include "insertbench/error.h"

namespace insertbench {

// The server's address, host:port: the MongoDB server on this machine.
extern const char* const address;

struct DbClient {
  mongoc_client_pool_t* pool = nullptr;  // set once the client is created
  mongoc_client_t* handle = nullptr;     // set once it is started
};

// Empty until connectDb() sets it; empty again when the start fails.
extern DbClient client;

// Creates the client for "mongodb://" + address, with a connect time-out of
// 20 seconds and a write concern that asks for the journal and nothing else,
// and starts it. Neither step waits for the server or contacts it; an
// unreachable server shows in the first operation that needs it, after the
// driver's server-selection limit of 30 seconds. The driver must have been
// initialised (mongoc_init).
[[nodiscard]] Error connectDb();

}  // namespace insertbench

#endif  // INSERTBENCH_DB_CLIENT_H_
