/*
 * Checks how typed values are read out of a command's JSON arguments, and that a responder passes
 * on a single answer. The readers return a result, so a missing or mistyped key becomes an error
 * text naming the key.
 */
#include "shell/core/Args.h"

#include <gtest/gtest.h>

namespace vorn::shell {
namespace {

Invocation call(Json args) { return Invocation{"plugin:fs|read_file", std::move(args), {}, nullptr}; }

TEST(Args, MissingAndMistypedKeysNameCommandAndKey) {
  auto missing = args::string(call(Json::object()), "path");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("`path`"), std::string::npos);
  EXPECT_NE(missing.error().find("plugin:fs|read_file"), std::string::npos);

  auto mistyped = args::boolean(call({{"install", "yes"}}), "install");
  ASSERT_FALSE(mistyped.ok());
  EXPECT_NE(mistyped.error().find("`install`"), std::string::npos);
}

TEST(Args, ReadsChannelsAndOptionalValues) {
  auto ch = args::channel(call({{"onProgress", {{"__vornChannel", 7}}}}), "onProgress");
  ASSERT_TRUE(ch.ok());
  EXPECT_EQ(ch.value(), 7);
  EXPECT_FALSE(args::channel(call({{"onProgress", 7}}), "onProgress").ok());

  // An absent optional key is a success without a value; a present key of the wrong type is still
  // an error.
  auto absent = args::optionalString(call(Json::object()), "title");
  ASSERT_TRUE(absent.ok());
  EXPECT_FALSE(absent.value().has_value());
  EXPECT_FALSE(args::optionalString(call({{"title", 3}}), "title").ok());
}

TEST(Responder, AnswersOnlyOnce) {
  int answers = 0;
  Responder r([&](Result<Json>) { ++answers; });
  // Copies share the answered state, so the later reject through the copy is dropped.
  Responder copy = r;
  r.resolve(1);
  copy.reject("late");
  EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace vorn::shell
