// The per-record client work of the timed loop without the network: the
// collection name, fresh database and collection handles, the message record
// and its document, all through the same writeRecord() the run uses, with
// the insert itself left out.
//
//   insertbench_benchmark --benchmark_filter=PerRecord

#include <benchmark/benchmark.h>
#include <mongoc/mongoc.h>

#include <cstdint>

#include "insertbench/insert_loop.h"

namespace insertbench {
namespace {

void PerRecordWork(benchmark::State& state) {
  mongoc_init();
  mongoc_log_set_handler(nullptr, nullptr);
  // A pooled client as the run has; nothing here contacts a server.
  mongoc_uri_t* uri = mongoc_uri_new("mongodb://localhost:27017");
  mongoc_client_pool_t* pool = mongoc_client_pool_new(uri);
  mongoc_client_t* client = mongoc_client_pool_pop(pool);

  const auto keep = [](mongoc_collection_t* collection, const bson_t* document,
                       bson_error_t*) {
    benchmark::DoNotOptimize(collection);
    benchmark::DoNotOptimize(document->len);
    return true;
  };
  int64_t id = 0;
  for (auto _ : state) {
    ++id;
    const CollectionName collection(1 + id % 10);
    Error err = writeRecord(client, collection.c_str(), id, keep);
    benchmark::DoNotOptimize(err);
  }
  state.SetItemsProcessed(state.iterations());

  mongoc_client_pool_push(pool, client);
  mongoc_client_pool_destroy(pool);
  mongoc_uri_destroy(uri);
}
BENCHMARK(PerRecordWork);

}  // namespace
}  // namespace insertbench

BENCHMARK_MAIN();
