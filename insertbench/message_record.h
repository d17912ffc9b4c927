// The message record that the benchmark stores, and its stored document.
//
// getRecord() makes the record of one id; RecordDocument turns a record into
// the BSON document the server receives: six elements in the order of the
// fields, "_id", "timestamp", "name", "meta", "nextstream", "finishedstream".
// Whole numbers are stored as 32-bit integers when they fit, else as 64-bit
// ones, value by value; an absent Meta is stored as null. The record and its
// document are made anew for every insert and never shared.

#ifndef INSERTBENCH_MESSAGE_RECORD_H_
#define INSERTBENCH_MESSAGE_RECORD_H_

#include <bson/bson.h>

#include <cstdint>
#include <string>
#include <utility>

namespace insertbench {

// An owned BSON document on the heap, or none at all.
class OwnedBson {
 public:
  OwnedBson() = default;
  explicit OwnedBson(bson_t* document) : document_(document) {}
  ~OwnedBson() {
    if (document_ != nullptr) bson_destroy(document_);
  }
  OwnedBson(OwnedBson&& other) noexcept
      : document_(std::exchange(other.document_, nullptr)) {}
  OwnedBson& operator=(OwnedBson&& other) noexcept {
    std::swap(document_, other.document_);
    return *this;
  }

  const bson_t* get() const { return document_; }
  explicit operator bool() const { return document_ != nullptr; }

 private:
  bson_t* document_ = nullptr;
};

struct MessageRecord {
  int64_t ID = 0;         // "_id"
  int64_t Timestamp = 0;  // "timestamp"
  std::string Name;       // "name"
  OwnedBson Meta;         // "meta": free-form data; none when absent
  std::string NextStream;       // "nextstream"
  bool FinishedStream = false;  // "finishedstream"
};

// The record of `id`: Name "rec_" and the id in decimal, NextStream "ns",
// FinishedStream true, Timestamp 0 and no Meta.
MessageRecord getRecord(int64_t id);

// The stored document of one record, built with libbson in its inline
// buffer: a document of a record from getRecord() needs no heap memory.
class RecordDocument {
 public:
  explicit RecordDocument(const MessageRecord& record);
  ~RecordDocument() { bson_destroy(&document_); }
  RecordDocument(const RecordDocument&) = delete;
  RecordDocument& operator=(const RecordDocument&) = delete;

  const bson_t* bson() const { return &document_; }

 private:
  bson_t document_;
};

}  // namespace insertbench

#endif  // INSERTBENCH_MESSAGE_RECORD_H_
