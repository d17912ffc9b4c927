#include "insertbench/insert_loop.h"

namespace insertbench {
namespace {

bool insertOne(mongoc_collection_t* collection, const bson_t* document,
               bson_error_t* error) {
  return mongoc_collection_insert_one(collection, document, nullptr, nullptr,
                                      error);
}

}  // namespace

Error writeRecords(mongoc_client_t* client, int64_t nRecords,
                   int64_t nCollections) {
  // Unsigned counters: a count of INT64_MAX ends the loop without the counter
  // overflowing.
  for (uint64_t col = 1; nCollections >= 1 &&
                         col <= static_cast<uint64_t>(nCollections);
       ++col) {
    const int64_t perCollection = nRecords / nCollections;
    // The same for every collection: when this pass writes nothing, none will.
    if (perCollection <= 0) break;
    const CollectionName collection(static_cast<int64_t>(col));
    for (uint64_t i = 1; i <= static_cast<uint64_t>(perCollection); ++i) {
      Error err = writeRecord(client, collection.c_str(),
                              static_cast<int64_t>(i), insertOne);
      if (!err.ok()) return err;
    }
  }
  return Error();
}

}  // namespace insertbench
