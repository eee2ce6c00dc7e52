/*
 * Covers the life of saved window records: parsing them from JSON, reading and writing the state
 * file, and merging a saved record with the current one under a bit mask. Unusable input never
 * surfaces as an error when reading; it shrinks the result, down to an empty map.
 */
#include "shell/services/window_state/WindowState.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vorn::shell::window_state {
namespace {

namespace fs = std::filesystem;

// A record that parses as it stands, so a test can spoil one field and know what caused the
// rejection.
Json record(int w = 900, int h = 640) {
  return Json{{"width", w},         {"height", h},     {"x", 10},           {"y", 20},
              {"maximized", false}, {"visible", true}, {"decorated", true}, {"fullscreen", false}};
}

TEST(WindowState, DropsRecordsWithMissingMistypedOrAbsurdFields) {
  // Each key names its defect. Only "main" is sound, so a result of one entry also shows that bad
  // neighbours do not take good records down with them.
  Json bad = Json::object();
  bad["no-width"] = record();
  bad["no-width"].erase("width");
  bad["text-height"] = record();
  bad["text-height"]["height"] = "640";
  bad["zero"] = record(0, 640);
  bad["huge"] = record(1 << 20, 640);
  bad["flag-as-number"] = record();
  // The number 1 is not accepted as true.
  bad["flag-as-number"]["maximized"] = 1;
  bad["not-object"] = 3;
  bad["main"] = record();
  auto state = parseState(bad);
  ASSERT_EQ(state.size(), 1u);
  EXPECT_EQ(state.at("main").width, 900);
  EXPECT_TRUE(parseState(Json::array()).empty());
}

TEST(WindowState, ReadsNothingFromAnAbsentOrDamagedFile) {
  auto dir = fs::path(testing::TempDir()) / "ws-damaged";
  fs::create_directories(dir);
  EXPECT_TRUE(readStateFile(dir / "absent.json").empty());
  // The temporary stream closes at the end of this statement, so the truncated JSON is on disk
  // before it is read.
  std::ofstream(dir / fileName) << "{\"main\": {\"width\": 9";
  EXPECT_TRUE(readStateFile(dir / fileName).empty());
}

TEST(WindowState, WritesAndReadsBackEveryFlag) {
  auto dir = fs::path(testing::TempDir()) / "ws-roundtrip" / "nested";
  // With the folder gone, writeStateFile has to create it.
  fs::remove_all(dir);
  WindowRecord r{1024, 700, -30, 40, true, true, false, true};
  ASSERT_TRUE(writeStateFile(dir / fileName, {{"main", r}}).ok());
  auto back = readStateFile(dir / fileName);
  ASSERT_EQ(back.size(), 1u);
  const auto& b = back.at("main");
  EXPECT_EQ(std::tie(b.width, b.height, b.x, b.y), std::tie(r.width, r.height, r.x, r.y));
  EXPECT_EQ(std::tie(b.maximized, b.visible, b.decorated, b.fullscreen),
            std::tie(r.maximized, r.visible, r.decorated, r.fullscreen));
  EXPECT_FALSE(fs::exists(dir / (std::string(fileName) + ".tmp")));
}

TEST(WindowState, MergeTakesOnlyTheFlaggedParts) {
  // The two records differ in every field, so each merged value reveals which side it came from.
  WindowRecord saved{800, 600, 1, 2, false, true, true, false};
  WindowRecord now{1000, 700, 50, 60, true, false, false, true};
  auto sizeOnly = merge(saved, now, size);
  EXPECT_EQ(sizeOnly.width, 1000);
  EXPECT_EQ(sizeOnly.x, 1);
  EXPECT_FALSE(sizeOnly.maximized);
  auto everything = merge(saved, now, all);
  EXPECT_EQ(everything.x, 50);
  EXPECT_TRUE(everything.maximized && everything.fullscreen);
  EXPECT_FALSE(everything.visible || everything.decorated);
  // 63 is six set bits.
  EXPECT_EQ(all, 63u);
}

}  // namespace
}  // namespace vorn::shell::window_state
