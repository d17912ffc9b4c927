// insertbench end to end against a real server: FerretDB on 127.0.0.1:27017
// in the test's own network namespace, the results read back with the driver.

#include <gtest/gtest.h>
#include <mongoc/mongoc.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "insertbench/testing/checks.h"
#include "insertbench/testing/harness.h"

namespace insertbench::testing {
namespace {

std::vector<int64_t> oneTo(int64_t n) {
  std::vector<int64_t> ids(static_cast<size_t>(n));
  std::iota(ids.begin(), ids.end(), 1);
  return ids;
}

// "col1" to "col<n>", in the order the server lists them.
std::vector<std::string> collectionsUpTo(int n) {
  std::vector<std::string> names;
  for (int c = 1; c <= n; ++c) names.push_back("col" + std::to_string(c));
  std::sort(names.begin(), names.end());
  return names;
}

class WithServer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(startServer()); }

  bool startServer(bool debugLog = false) {
    Error err = server_.start(debugLog);
    EXPECT_TRUE(err.ok()) << err.message();
    return err.ok();
  }

  RunResult run(const std::vector<std::string>& args) {
    return runInsertbench(args, dir_.path());
  }

  TempDir dir_;
  FerretDb server_{dir_.path()};
  Reader reader_;
};

TEST_F(WithServer, TenCollectionsOfExactDocuments) {
  const RunResult result = run({"1000", "10"});
  const auto rate = expectRateLine(result);
  ASSERT_TRUE(rate);
  EXPECT_GE(*rate, static_cast<int64_t>(1000 / result.took.count()));

  ASSERT_EQ(reader_.collections(), collectionsUpTo(10));
  for (int c = 1; c <= 10; ++c) {
    const std::string collection = "col" + std::to_string(c);
    const std::vector<OwnedBson> documents = reader_.documents(collection);
    ASSERT_EQ(documents.size(), 100u) << collection;
    for (int32_t i = 1; i <= 100; ++i) {
      const std::string name = "rec_" + std::to_string(i);
      bson_t* expected = BCON_NEW(
          "_id", BCON_INT32(i), "timestamp", BCON_INT32(0), "name",
          BCON_UTF8(name.c_str()), "meta", BCON_NULL, "nextstream",
          BCON_UTF8("ns"), "finishedstream", BCON_BOOL(true));
      const bson_t* stored = documents[static_cast<size_t>(i - 1)].get();
      char* json = bson_as_canonical_extended_json(stored, nullptr);
      EXPECT_TRUE(bson_equal(stored, expected)) << collection << ": " << json;
      bson_free(json);
      bson_destroy(expected);
    }
  }
}

// How the two counts shape a run: which collections get how many records,
// and what the rate line shows.
struct CountsCase {
  const char* name;
  std::vector<std::string> args;
  int collections;       // col1 to col<collections> are written
  int64_t perCollection;  // with the records 1 to this
  int64_t asked;          // the rate's numerator
};

class Counts : public WithServer,
               public ::testing::WithParamInterface<CountsCase> {};

TEST_P(Counts, WriteAndRate) {
  const CountsCase& c = GetParam();
  const RunResult result = run(c.args);
  // No count here needs long: nothing spins when nothing is to be written.
  EXPECT_LT(result.took.count(), 20.0);
  const auto rate = expectRateLine(result);
  ASSERT_TRUE(rate);
  // The inserts took at most the whole run, so the rate is at least the
  // count asked for over the whole run's time, with the count's sign.
  const auto bound = static_cast<int64_t>(static_cast<double>(c.asked) /
                                          result.took.count());
  if (c.asked > 0) {
    EXPECT_GE(*rate, std::max<int64_t>(bound, 1));
  } else if (c.asked < 0) {
    EXPECT_LE(*rate, std::min<int64_t>(bound, -1));
  } else {
    EXPECT_EQ(*rate, 0);
  }

  ASSERT_EQ(reader_.collections(), collectionsUpTo(c.collections));
  for (int col = 1; col <= c.collections; ++col) {
    EXPECT_EQ(reader_.ids("col" + std::to_string(col)), oneTo(c.perCollection))
        << "col" << col;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Insertbench, Counts,
    ::testing::Values(
        CountsCase{"RemainderNotWritten", {"1000", "3"}, 3, 333, 1000},
        CountsCase{"FewerRecordsThanCollections", {"5", "10"}, 0, 0, 5},
        CountsCase{"NoCollections", {"100", "0"}, 0, 0, 100},
        CountsCase{"NegativeCollections", {"100", "-3"}, 0, 0, 100},
        CountsCase{"NegativeRecords", {"-100", "4"}, 0, 0, -100},
        CountsCase{"RecordsNoNumber", {"abc", "5"}, 0, 0, 0},
        CountsCase{"RecordsEmpty", {"", "5"}, 0, 0, 0},
        CountsCase{"CollectionsNoNumber", {"100", "x"}, 0, 0, 100},
        CountsCase{"PlusSign", {"+20", "2"}, 2, 10, 20},
        CountsCase{"ExtraArgumentsIgnored", {"10", "2", "more", "words"}, 2, 5, 10},
        CountsCase{"HugeCollectionCount", {"5", "99999999999999999999"}, 0, 0, 5}),
    [](const ::testing::TestParamInfo<CountsCase>& info) {
      return std::string(info.param.name);
    });

// With fewer than two arguments the run still drops "test", then stops with
// the usage line and status 2, writing nothing.
class MissingCounts : public WithServer,
                      public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(MissingCounts, DropsThenStops) {
  bson_t* earlier = BCON_NEW("_id", BCON_INT32(1));
  ASSERT_TRUE(reader_.insert("col1", earlier).ok());
  bson_destroy(earlier);
  ASSERT_EQ(reader_.collections(), collectionsUpTo(1));

  const RunResult result = run(GetParam());
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "usage: insertbench RECORDS COLLECTIONS\n");
  EXPECT_EQ(reader_.collections(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Insertbench, MissingCounts,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"7"}),
                         [](const auto& info) {
                           return info.param.empty() ? std::string("None")
                                                     : std::string("One");
                         });

TEST_F(WithServer, SecondRunDropsTheFirstRunsRecords) {
  ASSERT_TRUE(expectRateLine(run({"20", "2"})));
  ASSERT_TRUE(expectRateLine(run({"6", "3"})));
  ASSERT_EQ(reader_.collections(), collectionsUpTo(3));
  for (int col = 1; col <= 3; ++col) {
    EXPECT_EQ(reader_.ids("col" + std::to_string(col)), oneTo(2)) << "col" << col;
  }
}

// The server's debug log shows each request: the drop and every insert ask
// for the journal and for nothing else.
TEST(JournaledWrites, DropAndInsertsCarryJournalOnly) {
  TempDir dir;
  FerretDb server(dir.path());
  Error err = server.start(/*debugLog=*/true);
  ASSERT_TRUE(err.ok()) << err.message();
  ASSERT_TRUE(expectRateLine(runInsertbench({"3", "1"}, dir.path())));
  server.kill();

  int drops = 0;
  int inserts = 0;
  const std::vector<std::string> lines = linesOf(server.log());
  for (size_t at = 0; at < lines.size(); ++at) {
    if (lines[at].find("Request message:") == std::string::npos) continue;
    std::vector<std::string> concerns;
    bool drop = false;
    bool insert = false;
    for (++at; at < lines.size() && lines[at] != "}"; ++at) {
      const std::string& line = lines[at];
      drop = drop || line.find(R"("dropDatabase": 1,)") != std::string::npos;
      insert = insert || line.find(R"("insert": "col1",)") != std::string::npos;
      if (line.find(R"("writeConcern")") != std::string::npos) concerns.push_back(line);
    }
    if (!drop && !insert) continue;
    drops += drop;
    inserts += insert;
    ASSERT_EQ(concerns.size(), 1u);
    EXPECT_EQ(concerns[0].substr(concerns[0].find('"')),
              R"("writeConcern": {"j": true},)");
  }
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(inserts, 3);
}

}  // namespace
}  // namespace insertbench::testing
