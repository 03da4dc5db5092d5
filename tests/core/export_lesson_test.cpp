// File > Export Lesson...: the page of the last command holds the steps the batch runner's lesson holds,
// starts from what the window showed before the command, and reports what it cannot do.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "lesson/export_lesson.h"
#include "tests/core/batch_output.h"
#include "tests/core/window_fixture.h"

namespace velmar::testing {
namespace {

using nlohmann::json;

json PageData(const std::string& page) {
  constexpr std::string_view start = "<script type=\"application/json\" id=\"lesson-data\">";
  const std::size_t from = page.find(start) + start.size();
  return json::parse(page.substr(from, page.find("</script>", from) - from));
}

struct ExportFixture : WindowFixture {
  std::string Export() {
    const std::string path = (dir.path() / "lesson.html").string();
    window.fileDialogs.answers = {path};
    ExportNow();
    return ReadAll(path);
  }
  void ExportNow(bool quiz = false) {
    lesson::ExportLesson(logic, window.resultList, window.statusField, window.fileDialogs, window.messageBox,
                         quiz);
  }
};

TEST(ExportLesson, HoldsTheStepsOfTheBatchRunnersLesson) {
  for (const char* name : {"kruskal", "bfs", "dijkstra"}) {
    ExportFixture fx;
    fx.OpenPath(SampleMap("short.aaa"));
    fx.window.startPicker.TypeText("Boston");
    fx.Run(FindBatchCommand(name)->id);
    const json exported = PageData(fx.Export());
    ASSERT_TRUE(fx.window.messageBox.shown.empty()) << fx.Messages()[0];
    const std::string page = (fx.dir.path() / "cli.html").string();
    ASSERT_EQ(RunBatchWith({"--start", "Boston", "--lesson", page, SampleMap("short.aaa"), name}).status, 0);
    const json batch = PageData(ReadAll(page));
    EXPECT_EQ(exported["steps"], batch["steps"]) << name;
    // The header and the parts as the batch runner's.
    for (const char* key : {"network", "start", "destination", "parts"})
      EXPECT_EQ(exported[key], batch[key]) << key;
    EXPECT_EQ(exported["names"], batch["names"]);
    EXPECT_EQ(exported["roads"], batch["roads"]);
    EXPECT_EQ(exported["commands"], json::array({name}));
    EXPECT_EQ(exported["title"].get<std::string>().rfind("short: ", 0), 0u);
  }
}

// File > Export Quiz…: the same page, marked as a quiz, offered under a name of its own.
TEST(ExportLesson, AQuizIsTheLessonAskingFirst) {
  ExportFixture fx;
  fx.OpenPath(SampleMap("short.aaa"));
  fx.window.startPicker.TypeText("Portland");
  fx.window.destinationPicker.TypeText("Albany");
  fx.Run(FindBatchCommand("dijkstra")->id);
  const std::string path = (fx.dir.path() / "quiz.html").string();
  fx.window.fileDialogs.answers = {path};
  fx.ExportNow(true);
  ASSERT_FALSE(fx.window.fileDialogs.requests.empty());
  EXPECT_EQ(fx.window.fileDialogs.requests.back().initialFileName, "short-dijkstra-quiz.html");
  const json quiz = PageData(ReadAll(path));
  EXPECT_TRUE(quiz["quiz"].get<bool>());
  EXPECT_EQ(quiz["network"], "short");
  EXPECT_EQ(quiz["start"], "Portland");
  EXPECT_EQ(quiz["destination"], "Albany");
  ASSERT_EQ(quiz["parts"].size(), 1u);
  EXPECT_EQ(quiz["parts"][0]["name"], "Shortest Path > Dijkstra");
  EXPECT_EQ(quiz["parts"][0]["steps"], quiz["steps"].size());
  EXPECT_FALSE(PageData(fx.Export())["quiz"].get<bool>());
}

TEST(ExportLesson, StartsFromTheMarksACommandKeeps) {
  // The sort neither clears the marks nor draws: its lesson shows the walk's tree and levels throughout.
  ExportFixture fx;
  fx.OpenPath(SampleMap("short.aaa"));
  fx.window.startPicker.TypeText("Boston");
  fx.Run(command::kBreadthFirst);
  fx.Run(command::kTopologicalSort);
  const json lesson = PageData(fx.Export());
  int highlighted = 0;
  int levels = 0;
  for (const json& change : lesson["prologue"]) {
    highlighted += change[0] == 5 && change[2] == 0;
    levels += change[0] == 6;
  }
  EXPECT_EQ(highlighted, 11);  // the walk's tree over the 12 cities
  EXPECT_EQ(levels, 12);
  // The list the walk left is not part of it: the sort clears it in its first step.
  for (const json& change : lesson["prologue"]) EXPECT_NE(change[0], 2);
  EXPECT_EQ(lesson["steps"][0][0], json::array({0}));
}

TEST(ExportLesson, DuringAPauseHoldsTheStepsSoFar) {
  ExportFixture fx;
  fx.OpenPath(SampleMap("short.aaa"));
  fx.window.startPicker.TypeText("Boston");
  json lesson;
  int pauses = 0;
  fx.window.pauseHost.onWait = [&] {
    if (++pauses == 3) lesson = PageData(fx.Export());
  };
  fx.Run(command::kKruskal);
  EXPECT_EQ(lesson["steps"].size(), 3u);
  EXPECT_GT(pauses, 3);  // the command went on after the export
}

TEST(ExportLesson, WithoutACommandOrWithAFileThatCannotBeWritten) {
  ExportFixture fx;
  fx.ExportNow();
  ASSERT_EQ(fx.Messages().size(), 1u);
  EXPECT_TRUE(fx.window.fileDialogs.requests.empty());

  fx.OpenPath(SampleMap("short.aaa"));
  fx.ExportNow();  // Open forgets the steps of the network before
  EXPECT_EQ(fx.Messages().size(), 2u);

  fx.window.startPicker.TypeText("Boston");
  fx.Run(command::kBreadthFirst);
  const std::string unwritable = (fx.dir.path() / "missing" / "lesson.html").string();
  fx.window.fileDialogs.answers = {unwritable};
  fx.ExportNow();
  ASSERT_EQ(fx.window.messageBox.shown.size(), 3u);
  EXPECT_EQ(fx.window.messageBox.shown.back().icon, platform::MessageIcon::Stop);
  EXPECT_NE(fx.window.messageBox.shown.back().text.find(unwritable), std::string::npos);
  EXPECT_EQ(fx.window.fileDialogs.requests.back().defaultExtension, "html");
  EXPECT_EQ(fx.window.fileDialogs.requests.back().initialFileName, "short-bfs.html");

  // Cancelling the dialog writes nothing and says nothing.
  fx.ExportNow();
  EXPECT_EQ(fx.window.messageBox.shown.size(), 3u);
}

// A disk that fills while the page is written, long before its end: the message names the file, and the
// batch runner's lesson fails the same way.
TEST(ExportLesson, ADiskThatFillsWhileWritingIsReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ExportFixture fx;
  fx.OpenPath(SampleMap("usa.aaa"));
  fx.Run(command::kKruskal);
  fx.window.fileDialogs.answers = {"/dev/full"};
  fx.ExportNow();
  EXPECT_EQ(fx.Messages(), (std::vector<std::string>{"Disk full while accessing /dev/full."}));
  ASSERT_EQ(fx.window.messageBox.shown.size(), 1u);
  EXPECT_EQ(fx.window.messageBox.shown.back().icon, platform::MessageIcon::Stop);

  const BatchRun run = RunBatchWith({"--lesson", "/dev/full", SampleMap("usa.aaa"), "kruskal"});
  EXPECT_EQ(run.status, cli::kExitFileError);
  EXPECT_NE(run.err.find("Disk full while accessing /dev/full."), std::string::npos) << run.err;
}

}  // namespace
}  // namespace velmar::testing
