// Owners of the database driver's handles: each releases its handle when it
// goes out of scope.

#ifndef INSERTBENCH_MONGO_HANDLES_H_
#define INSERTBENCH_MONGO_HANDLES_H_

#include <mongoc/mongoc.h>

#include <memory>

namespace insertbench {

// unique_ptr calls its deleter only for a non-null handle, so a failed parse in connectDb() leaves
// nothing to destroy.
struct UriDeleter {
  void operator()(mongoc_uri_t* uri) const { mongoc_uri_destroy(uri); }
};
// The URI keeps its own copy of a write concern set on it, so connectDb() can let this one go.
struct WriteConcernDeleter {
  void operator()(mongoc_write_concern_t* concern) const {
    mongoc_write_concern_destroy(concern);
  }
};
struct DatabaseDeleter {
  void operator()(mongoc_database_t* database) const {
    mongoc_database_destroy(database);
  }
};
// writeRecord() declares its collection handle after the database handle, so the collection is
// destroyed first.
struct CollectionDeleter {
  void operator()(mongoc_collection_t* collection) const {
    mongoc_collection_destroy(collection);
  }
};

using UriHandle = std::unique_ptr<mongoc_uri_t, UriDeleter>;
using WriteConcernHandle =
    std::unique_ptr<mongoc_write_concern_t, WriteConcernDeleter>;
using DatabaseHandle = std::unique_ptr<mongoc_database_t, DatabaseDeleter>;
using CollectionHandle =
    std::unique_ptr<mongoc_collection_t, CollectionDeleter>;

}  // namespace insertbench

#endif  // INSERTBENCH_MONGO_HANDLES_H_
