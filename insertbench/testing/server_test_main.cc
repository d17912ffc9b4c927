// Entry of the server tests: each test process gets a network namespace of
// its own before any test runs, so every test owns 127.0.0.1:27017 and the
// tests run side by side. Listing the tests touches nothing.

#include <gtest/gtest.h>
#include <mongoc/mongoc.h>

#include <cstdio>
#include <cstdlib>

#include "insertbench/testing/harness.h"

namespace {

class PrivateNetwork : public testing::Environment {
 public:
  void SetUp() override {
    if (insertbench::Error err = insertbench::testing::enterPrivateNetwork();
        !err.ok()) {
      std::fprintf(stderr, "cannot enter a private network namespace: %s\n",
                   err.message().c_str());
      std::exit(1);
    }
    mongoc_init();
  }
  void TearDown() override { mongoc_cleanup(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new PrivateNetwork);
  return RUN_ALL_TESTS();
}
