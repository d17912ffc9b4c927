#include "insertbench/db_client.h"

#include <string>

#include "insertbench/mongo_handles.h"

namespace insertbench {

const char* const address = "localhost:27017";
DbClient client;

namespace {

constexpr int32_t kConnectTimeoutMs = 20'000;

}  // namespace

Error connectDb() {
  bson_error_t error;
  const std::string connectionString = std::string("mongodb://") + address;
  UriHandle uri(mongoc_uri_new_with_error(connectionString.c_str(), &error));
  if (!uri) return Error::New(error.message);
  // The connect time-out is set on the parsed settings, so the connection
  // string itself keeps no options.
  if (!mongoc_uri_set_option_as_int32(uri.get(), MONGOC_URI_CONNECTTIMEOUTMS,
                                      kConnectTimeoutMs)) {
    return Error::New("cannot set the connect time-out");
  }
  // Journal acknowledgement alone: no w, no wtimeout.
  WriteConcernHandle concern(mongoc_write_concern_new());
  mongoc_write_concern_set_journal(concern.get(), true);
  mongoc_uri_set_write_concern(uri.get(), concern.get());

  client.pool = mongoc_client_pool_new_with_error(uri.get(), &error);
  if (client.pool == nullptr) return Error::New(error.message);

  // Taking the first client from the pool starts the background monitoring
  // and returns without waiting for the server. The driver's start takes no
  // deadline, and on a fresh pool it never has to wait for a free client.
  client.handle = mongoc_client_pool_pop(client.pool);
  if (client.handle == nullptr) {
    mongoc_client_pool_destroy(client.pool);
    client = DbClient{};
    return Error::New("cannot start the database client");
  }
  return Error();
}

}  // namespace insertbench
