/*
 * Checks the path from an id through getRecord() to the BSON bytes of RecordDocument. One test
 * pins the whole document byte by byte; the others read documents back through libbson's iterator,
 * to cover integer widths, element order and a present Meta.
 */
#include "insertbench/message_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace insertbench {
namespace {

using namespace std::string_literals;

// The length is passed explicitly because BSON holds zero bytes, at which a plain C string would
// end. The result is a copy, so it may outlive the document.
std::string bytesOf(const RecordDocument& document) {
  const bson_t* bson = document.bson();
  return std::string(reinterpret_cast<const char*>(bson_get_data(bson)),
                     bson->len);
}

TEST(GetRecord, FillsTheFieldsOfARecord) {
  const MessageRecord record = getRecord(1);
  EXPECT_EQ(record.ID, 1);
  EXPECT_EQ(record.Timestamp, 0);
  EXPECT_EQ(record.Name, "rec_1");
  EXPECT_FALSE(record.Meta);
  EXPECT_EQ(record.NextStream, "ns");
  EXPECT_TRUE(record.FinishedStream);
}

TEST(GetRecord, NamesTheIdInDecimal) {
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, "rec_0"},
      {10, "rec_10"},
      {-5, "rec_-5"},
      {std::numeric_limits<int64_t>::max(), "rec_9223372036854775807"},
      {std::numeric_limits<int64_t>::min(), "rec_-9223372036854775808"},
  };
  for (const auto& [id, name] : cases) {
    EXPECT_EQ(getRecord(id).Name, name) << id;
  }
}

TEST(RecordDocument, RecordOneByteForByte) {
  // The s suffix keeps the embedded zero bytes. Integers are little-endian, and a string's length
  // counts its terminator: 6 for "rec_1". The literal is split after \x08 because the f of
  // "finishedstream" would otherwise be read as a hex digit.
  const std::string expected =
      "\x57\0\0\0"s                                // 87 bytes in all
      "\x10_id\0\x01\0\0\0"s                       // int32 1
      "\x10timestamp\0\0\0\0\0"s                   // int32 0
      "\x02name\0\x06\0\0\0rec_1\0"s               // string
      "\x0Ameta\0"s                                // null
      "\x02nextstream\0\x03\0\0\0ns\0"s            // string
      "\x08" "finishedstream\0\x01"s               // boolean true
      "\0"s;
  ASSERT_EQ(expected.size(), 87u);
  EXPECT_EQ(bytesOf(RecordDocument(getRecord(1))), expected);
}

// The six elements, in order, with their types; "_id" takes the integer type
// that its value fits in.
TEST(RecordDocument, ElementsAndIntegerWidthByValue) {
  struct Case {
    int64_t id;
    uint32_t length;
    bson_type_t idType;
  };
  // Each further character of the name adds one byte to the 87 of id 1, and a 64-bit "_id" adds
  // four. So 2147483647, with ten digits, gives 87 + 9 = 96, and 2147483648 gives 100; a minus
  // sign counts as a character too.
  const Case cases[] = {
      {1, 87, BSON_TYPE_INT32},
      {10, 88, BSON_TYPE_INT32},
      {100, 89, BSON_TYPE_INT32},
      {2147483647, 96, BSON_TYPE_INT32},
      {2147483648, 100, BSON_TYPE_INT64},
      {-2147483648, 97, BSON_TYPE_INT32},
      {-2147483649, 101, BSON_TYPE_INT64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const RecordDocument document(getRecord(c.id));
    EXPECT_EQ(document.bson()->len, c.length);

    const std::vector<std::pair<std::string, bson_type_t>> expected = {
        {"_id", c.idType},           {"timestamp", BSON_TYPE_INT32},
        {"name", BSON_TYPE_UTF8},    {"meta", BSON_TYPE_NULL},
        {"nextstream", BSON_TYPE_UTF8}, {"finishedstream", BSON_TYPE_BOOL},
    };
    std::vector<std::pair<std::string, bson_type_t>> actual;
    bson_iter_t it;
    ASSERT_TRUE(bson_iter_init(&it, document.bson()));
    while (bson_iter_next(&it)) {
      actual.emplace_back(bson_iter_key(&it), bson_iter_type(&it));
    }
    // Comparing whole vectors also catches a missing, extra or misplaced element.
    EXPECT_EQ(actual, expected);

    // The loop above has used up the iterator, so each lookup starts it afresh from the beginning
    // of the document.
    ASSERT_TRUE(bson_iter_init_find(&it, document.bson(), "_id"));
    EXPECT_EQ(bson_iter_as_int64(&it), c.id);
    ASSERT_TRUE(bson_iter_init_find(&it, document.bson(), "name"));
    EXPECT_EQ(std::string(bson_iter_utf8(&it, nullptr)),
              "rec_" + std::to_string(c.id));
  }
}

// A record that has metadata, even none inside, stores it as an embedded
// document; only an absent one is null.
TEST(RecordDocument, PresentMetaIsAnEmbeddedDocument) {
  MessageRecord record = getRecord(1);
  // The record takes ownership of the new document and destroys it at the end of the test.
  record.Meta = OwnedBson(bson_new());
  const RecordDocument document(record);
  bson_iter_t it;
  ASSERT_TRUE(bson_iter_init_find(&it, document.bson(), "meta"));
  EXPECT_EQ(bson_iter_type(&it), BSON_TYPE_DOCUMENT);
  // A null element has no value bytes, so the embedded document accounts for the whole growth.
  EXPECT_EQ(document.bson()->len, 87u + 5u);  // an empty document is 5 bytes
}

}  // namespace
}  // namespace insertbench
