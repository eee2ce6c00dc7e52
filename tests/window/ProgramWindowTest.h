#pragma once
// A test of the real program on a home folder of its own: started until its window shows
// the default world, driven through `pointer`, and closed at the end as a user would close
// it. Test thread only.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "Closing.h"
#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {

class ProgramWindowTest : public ::testing::Test {
 protected:
  // Prepares `homeFolder` (`prepare`), starts the program on it and waits for the default world.
  void start(const std::filesystem::path& homeFolder) {
    ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
    ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
    home = homeFolder;
    prepare();
    program.emplace(VORN_EXECUTABLE, home);
    auto shown = framedWindow(x, *program);
    ASSERT_TRUE(shown) << "no first frame or no window\n" << program->output();
    w = *shown;
    pointer.origin(w);
    ASSERT_TRUE(islandShown(x, w)) << "the default world never showed\n" << program->output();
  }
  // What the home folder holds before the program starts.
  virtual void prepare() {}

  // Closes the window; a painted world asks to save first and is answered "Don't Save".
  void closeExpectingExit(bool painted) {
    using namespace std::chrono_literals;
    if (painted) {
      EXPECT_TRUE(closeDiscarding(x, w, pointer, *program, 20s)) << "closing did not ask to save\n"
                                                                 << program->output();
    } else {
      x.requestClose(w);
    }
    auto status = program->wait(30s);
    ASSERT_TRUE(status.has_value()) << program->output();
    EXPECT_EQ(*status, 0) << program->output();
    // Closing ends the program without GTK complaining about a widget already gone.
    EXPECT_EQ(program->output().find("-CRITICAL"), std::string::npos) << program->output();
  }

  Display x;
  Pointer pointer;
  std::filesystem::path home;
  const std::filesystem::path out{VORN_TEST_OUTPUT_DIR};
  std::optional<Program> program;
  Window w = 0;
};

}  // namespace vorn::testing
