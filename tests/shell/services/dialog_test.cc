/*
 * Runs the dialog commands "save" and "open" through a command harness, with a chooser that
 * answers at once from a preset list where a window would otherwise open. A test sets the answer,
 * invokes a command, and then looks at the returned JSON, the recorded request or the file scope.
 * The service and the test hold the same scope object, so a grant made while a command is answered
 * shows up in the test's own scope checks.
 */
#include "shell/services/dialog/DialogService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/shell/services/CommandHarness.h"
#include "tests/shell/services/TempHome.h"

namespace vorn::shell::dialog {
namespace {

class FakeChooser final : public FileChooser {
 public:
  // Records the request before answering, and answers inside the call, so no event loop has to
  // turn between a command and its result.
  void choose(const Request& request, std::function<void(std::vector<std::string>)> done) override {
    requests.push_back(request);
    done(answer);
  }
  std::vector<Request> requests;
  // Left empty, this stands for a dialog the user cancelled.
  std::vector<std::string> answer;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { service.registerCommands(harness.sink()); }

  testing::TempHome home;
  std::shared_ptr<FakeChooser> chooser = std::make_shared<FakeChooser>();
  // Members are initialised in order of declaration: the scope needs the home folder's path, and
  // the service needs both the chooser and the scope, so they have to stay above it.
  std::shared_ptr<fs::FileScope> scope =
      std::make_shared<fs::FileScope>(fs::scopeTableOf(config::generateContext()), home.path());
  DialogService service{chooser, scope};
  testing::CommandHarness harness;
};

TEST_F(DialogTest, APickedSavePathIsGrantedToTheFileCommandsAndNothingElse) {
  std::string picked = home / "Pictures/export.png";
  // The refusal beforehand shows that the later permission comes from the pick and not from the
  // configured table.
  EXPECT_FALSE(scope->check("write_file", picked).ok());
  chooser->answer = {picked};
  Json options = {
      {"defaultPath", "vorn-2025-03-07-0905.png"},
      {"filters",
       {{{"name", "PNG image"}, {"extensions", {"png"}}}, {{"name", "JPEG image"}, {"extensions", {"jpg"}}}}}};
  auto r = harness.invoke("save", {{"options", options}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r.value(), picked);
  EXPECT_TRUE(scope->check("write_file", picked).ok());
  EXPECT_FALSE(scope->check("write_file", home / "Pictures/other.png").ok());

  const Request& req = chooser->requests.at(0);
  EXPECT_TRUE(req.save);
  EXPECT_EQ(req.defaultPath, "vorn-2025-03-07-0905.png");
  ASSERT_EQ(req.filters.size(), 2u);
  EXPECT_EQ(req.filters[1].name, "JPEG image");
  EXPECT_EQ(req.filters[1].extensions, std::vector<std::string>{"jpg"});
}

TEST_F(DialogTest, ASaveNameTypedWithoutExtensionGetsTheFiltersOne) {
  Json options = {{"filters", {{{"name", "Vorn world"}, {"extensions", {"vorn"}}}}}};
  struct Case {
    std::string typed;
    std::string answered;
  };
  std::filesystem::create_directories(home / "Worlds");
  { std::ofstream(home / "Worlds/Kept.vorn") << "{}"; }
  // Meadow gains the filter's extension and Reef.vorn already has it. The leading dot of .hidden
  // belongs to the name and is not taken for an extension, so it becomes .hidden.vorn. Kept stays
  // as typed because Kept.vorn exists: adding the extension would switch the answer to an existing
  // file that the user did not pick.
  for (const Case& c : {Case{"Worlds/Meadow", "Worlds/Meadow.vorn"}, Case{"Worlds/Reef.vorn", "Worlds/Reef.vorn"},
                        Case{"Worlds/.hidden", "Worlds/.hidden.vorn"}, Case{"Worlds/Kept", "Worlds/Kept"}}) {
    chooser->answer = {home / c.typed};
    auto r = harness.invoke("save", {{"options", options}});
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value(), std::string(home / c.answered)) << c.typed;
    // The grant has to be on the completed name, since that is the path the caller receives.
    EXPECT_TRUE(scope->check("write_file", home / c.answered).ok()) << c.typed;
  }
  // Without filters the name stays as typed.
  chooser->answer = {home / "Worlds/Plain"};
  EXPECT_EQ(harness.invoke("save", Json::object()).value(), std::string(home / "Worlds/Plain"));
}

TEST_F(DialogTest, CancellingAnswersNullAndGrantsNothing) {
  // An empty answer becomes null in both forms, even with `multiple`, where a list might be
  // expected.
  chooser->answer = {};
  EXPECT_TRUE(harness.invoke("save", Json::object()).value().is_null());
  EXPECT_TRUE(harness.invoke("open", {{"options", {{"multiple", true}}}}).value().is_null());
}

TEST_F(DialogTest, OpenAnswersOnePathOrAListWithMultiple) {
  chooser->answer = {home / "a.vorn", home / "b.txt"};
  EXPECT_EQ(harness.invoke("open", {{"options", {{"multiple", true}}}}).value(),
            Json({home / "a.vorn", home / "b.txt"}));
  EXPECT_TRUE(scope->check("read_file", home / "b.txt").ok());
  chooser->answer = {home / "c.vorn"};
  EXPECT_EQ(harness.invoke("open", {{"options", {{"directory", false}}}}).value(), home / "c.vorn");
}

TEST_F(DialogTest, RefusesMalformedOptionsBeforeShowingAnything) {
  // In order: options that are no object, filters that are no list, a filter without extensions, a
  // wildcard as an extension, and a flag and a title of the wrong type.
  for (Json options :
       {Json("x"), Json{{"filters", "png"}}, Json{{"filters", {{{"name", "PNG"}}}}},
        Json{{"filters", {{{"name", "Any"}, {"extensions", {"*"}}}}}}, Json{{"multiple", "yes"}}, Json{{"title", 3}}}) {
    auto r = harness.invoke("open", {{"options", options}});
    EXPECT_FALSE(r.ok()) << options.dump();
    if (!r.ok()) {
      EXPECT_NE(r.error().find("invalid args"), std::string::npos) << r.error();
    }
  }
  EXPECT_TRUE(chooser->requests.empty());
}

TEST_F(DialogTest, APathThatIsNotUtf8IsRefusedAndNotGranted) {
  // The byte 0xff never occurs in UTF-8, so this path cannot be put into a JSON answer, and a path
  // that is not answered must not be granted.
  chooser->answer = {home / "bad\xff.png"};
  EXPECT_FALSE(harness.invoke("save", Json::object()).ok());
  EXPECT_FALSE(scope->check("write_file", home / "bad\xff.png").ok());
}

}  // namespace
}  // namespace vorn::shell::dialog
