// The timed stretch of a run: writing the message records, collection by
// collection, one journaled insert at a time.

#ifndef INSERTBENCH_INSERT_LOOP_H_
#define INSERTBENCH_INSERT_LOOP_H_

#include <mongoc/mongoc.h>

#include <charconv>
#include <cstdint>

#include "insertbench/error.h"
#include "insertbench/message_record.h"
#include "insertbench/mongo_handles.h"

namespace insertbench {

// The database that a run drops at its start and writes into.
inline constexpr const char* dbName = "test";

// "col" followed by a collection number in decimal, held in place.
class CollectionName {
 public:
  explicit CollectionName(int64_t number) {
    const auto end = std::to_chars(text_ + 3, text_ + sizeof text_ - 1, number);
    *end.ptr = '\0';
  }
  const char* c_str() const { return text_; }

 private:
  char text_[24] = {'c', 'o', 'l'};  // "col", 20 characters, the terminator
};

// The work of one insert of the timed loop: fresh handles on the database
// and on `collection`, the record of `id` and its document, handed to `send`,
// then everything released. `send(collection, document, error)` returns false
// and fills `error` on failure.
template <typename Send>
Error writeRecord(mongoc_client_t* client, const char* collection, int64_t id,
                  Send&& send) {
  DatabaseHandle database(mongoc_client_get_database(client, dbName));
  CollectionHandle handle(
      mongoc_database_get_collection(database.get(), collection));
  const MessageRecord record = getRecord(id);
  const RecordDocument document(record);
  bson_error_t error;
  if (!send(handle.get(), document.bson(), &error)) {
    return Error::New(error.message);
  }
  return Error();
}

// Writes, into each collection col1 to col<nCollections> of the database
// "test", the records 1 to nRecords / nCollections through `client`, one
// insert call per record, each waiting for the server's journaled
// acknowledgement. The per-collection count is the same for every
// collection, so once it is 0 or less the loop ends without any pass. Returns
// the first insert's error, with the driver's message unchanged; the records
// inserted before it stay.
[[nodiscard]] Error writeRecords(mongoc_client_t* client, int64_t nRecords,
                                 int64_t nCollections);

}  // namespace insertbench

#endif  // INSERTBENCH_INSERT_LOOP_H_
