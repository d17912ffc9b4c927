#include "insertbench/message_record.h"

#include <limits>

namespace insertbench {
namespace {

// A whole number as a 32-bit integer when it fits, else as a 64-bit one.
void appendWholeNumber(bson_t* document, const char* key, int64_t value) {
  if (value >= std::numeric_limits<int32_t>::min() &&
      value <= std::numeric_limits<int32_t>::max()) {
    bson_append_int32(document, key, -1, static_cast<int32_t>(value));
  } else {
    bson_append_int64(document, key, -1, value);
  }
}

void appendText(bson_t* document, const char* key, const std::string& text) {
  bson_append_utf8(document, key, -1, text.data(),
                   static_cast<int>(text.size()));
}

}  // namespace

MessageRecord getRecord(int64_t id) {
  MessageRecord record;
  record.ID = id;
  record.Name = "rec_" + std::to_string(id);
  record.NextStream = "ns";
  record.FinishedStream = true;
  return record;
}

RecordDocument::RecordDocument(const MessageRecord& record) {
  // "_id" comes first, so the driver adds no generated object id.
  bson_init(&document_);
  appendWholeNumber(&document_, "_id", record.ID);
  appendWholeNumber(&document_, "timestamp", record.Timestamp);
  appendText(&document_, "name", record.Name);
  if (record.Meta) {
    bson_append_document(&document_, "meta", -1, record.Meta.get());
  } else {
    bson_append_null(&document_, "meta", -1);
  }
  appendText(&document_, "nextstream", record.NextStream);
  bson_append_bool(&document_, "finishedstream", -1, record.FinishedStream);
}

}  // namespace insertbench
