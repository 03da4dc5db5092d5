// The lesson page: its data, replayed change by change, shows at every step what the window showed at that
// pause, as does the step folder's table of the same run; every name stays text; and a step holds what it
// changed, not the whole network.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "tests/core/batch_output.h"
#include "tests/core/step_recorder.h"
#include "tests/core/window_fixture.h"

namespace velmar::testing {
namespace {

using nlohmann::json;

constexpr std::string_view kDataStart = "<script type=\"application/json\" id=\"lesson-data\">";

std::string WriteLesson(const TempDir& dir, std::vector<std::string> args) {
  const std::string path = (dir.path() / "lesson.html").string();
  args.insert(args.begin(), {"--lesson", path});
  const BatchRun run = RunBatchWith(args);
  EXPECT_EQ(run.err, "");
  return ReadAll(path);
}

json LessonData(const std::string& page) {
  const std::size_t start = page.find(kDataStart);
  EXPECT_NE(start, std::string::npos);
  const std::size_t from = start + kDataStart.size();
  return json::parse(page.substr(from, page.find("</script>", from) - from));
}

// What the window shows, in the terms the tests compare.
struct Screen {
  std::string status;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> highlighted;  // "from-to", sorted
  std::vector<std::string> levels;       // "name:level", sorted
  bool operator==(const Screen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Screen& s) {
  out << "status '" << s.status << "', " << s.rows.size() << " rows, highlighted";
  for (const auto& h : s.highlighted) out << ' ' << h;
  out << ", levels";
  for (const auto& l : s.levels) out << ' ' << l;
  return out;
}

// Applies the page's changes the plain way: every mark and cell kept in full.
class Replay {
 public:
  explicit Replay(const json& lesson) : lesson_(lesson) {
    levels_.assign(lesson["names"].size(), -1);
    roadColors_.assign(lesson["roads"].size() / 3, kGreen);
    Apply(lesson["prologue"]);
  }
  void Apply(const json& step) {
    for (const json& change : step) {
      switch (change[0].get<int>()) {
        case 0:
          columns_.clear();
          rows_.clear();
          break;
        case 1:
          columns_.insert(columns_.begin() + change[1].get<int>(), change[2].get<std::string>());
          break;
        case 2:
          rows_.insert(rows_.begin() + change[1].get<int>(),
                       std::vector<std::string>(std::max<std::size_t>(columns_.size(), 1), ""));
          rows_[change[1].get<int>()][0] = change[2];
          break;
        case 3:
          rows_.at(change[1].get<int>()).at(change[2].get<int>()) = change[3];
          break;
        case 4:
          std::fill(levels_.begin(), levels_.end(), -1);
          std::fill(roadColors_.begin(), roadColors_.end(), kGreen);
          break;
        case 5:
          roadColors_.at(change[1].get<int>()) = change[2].get<Color>();
          break;
        case 6:
          levels_.at(change[1].get<int>()) = change[2].get<int>();
          break;
        case 7:
          break;  // city colours: every command leaves them green
        case 8:
          status_ = change[1];
          break;
        case 13:  // the step's city and road, and the queue: marks over the map, not part of the screen
        case 14:
          break;
        default:
          ADD_FAILURE() << "unknown change " << change.dump();
      }
    }
  }
  Screen Shown() const {
    Screen s{status_, columns_, rows_, {}, {}};
    const json& roads = lesson_["roads"];
    const json& names = lesson_["names"];
    for (std::size_t k = 0; k < roadColors_.size(); ++k) {
      if (roadColors_[k] == kHighlight)
        s.highlighted.push_back(names[roads[3 * k].get<int>()].get<std::string>() + "-" +
                                names[roads[3 * k + 1].get<int>()].get<std::string>());
    }
    for (std::size_t i = 0; i < levels_.size(); ++i)
      if (levels_[i] >= 0) s.levels.push_back(names[i].get<std::string>() + ":" + std::to_string(levels_[i]));
    std::sort(s.highlighted.begin(), s.highlighted.end());
    std::sort(s.levels.begin(), s.levels.end());
    return s;
  }

 private:
  const json& lesson_;
  std::string status_;
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<int> levels_;
  std::vector<Color> roadColors_;
};

struct WindowRun {
  std::vector<Screen> pauses;   // at every pause and once more at the end
  std::vector<Screen> lessons;  // at every pause and every command's end, none the same as the one before:
                                // the lesson's steps and the --steps folder's
};

// The window's screens as the step folder and the lesson keep them.
WindowRun WindowScreens(const std::string& map, const std::string& start,
                        const std::vector<std::string>& commands) {
  WindowFixture fx;
  fx.OpenPath(SampleMap(map));
  fx.window.startPicker.TypeText(start);
  WindowRun run;
  const auto screen = [&]() -> Screen {
    return {fx.window.statusField.GetText(), fx.Titles(), fx.Rows(),
            HighlightedRoads(fx.logic.CurrentNetwork()), Levels(fx.logic.CurrentNetwork())};
  };
  const auto lesson = [&](Screen s) {
    if (run.lessons.empty() || !(run.lessons.back() == s)) run.lessons.push_back(std::move(s));
  };
  fx.window.pauseHost.onWait = [&] {
    run.pauses.push_back(screen());
    lesson(screen());
  };
  for (const std::string& name : commands) {
    fx.Run(FindBatchCommand(name)->id);
    lesson(screen());
  }
  run.pauses.push_back(screen());
  fx.window.pauseHost.onWait = nullptr;
  return run;
}

struct LessonCase {
  const char* map;
  const char* start;
  std::vector<std::string> commands;
};

class LessonSteps : public ::testing::TestWithParam<LessonCase> {};

// The step table of the --steps folder: the status line, then the list as the trace writes it.
Screen StepTable(const std::string& table) {
  const std::size_t newline = table.find('\n');
  EXPECT_EQ(table.rfind("#status\t", 0), 0u);
  const TracedOutput list = ParseTrace(table.substr(newline + 1));
  return {table.substr(8, newline - 8), list.columns, list.rows, {}, {}};
}

// The lesson and the step folder of one run against the window's screens at the same pauses; in the lesson
// every command of a chain shows its own result and no step repeats the one before.
TEST_P(LessonSteps, EveryStepShowsWhatTheWindowShowedAtThatPause) {
  const LessonCase& c = GetParam();
  std::string chain;
  for (const std::string& name : c.commands) chain += (chain.empty() ? "" : "+") + name;
  TempDir dir;
  const std::filesystem::path folder = dir.path() / "steps";
  const cli::MapWriter noPictures = [](MapView&, cli::PictureSize, const std::string& path, std::string&) {
    return static_cast<bool>(std::ofstream(path) << "picture");
  };
  const std::string page = (dir.path() / "lesson.html").string();
  const BatchRun run = RunBatchWith(
      {"--lesson", page, "--steps", folder.string(), "--start", c.start, SampleMap(c.map), chain},
      noPictures);
  ASSERT_EQ(run.err, "");
  const json lesson = LessonData(ReadAll(page));
  const WindowRun window = WindowScreens(c.map, c.start, c.commands);
  ASSERT_EQ(lesson["steps"].size(), window.lessons.size());
  Replay replay(lesson);
  for (std::size_t step = 0; step < window.lessons.size(); ++step) {
    replay.Apply(lesson["steps"][step]);
    ASSERT_EQ(replay.Shown(), window.lessons[step]) << "step " << step + 1;
  }
  // Each command's steps, in order, and all of them the lesson's.
  ASSERT_EQ(lesson["parts"].size(), c.commands.size());
  std::size_t parted = 0;
  for (std::size_t k = 0; k < c.commands.size(); ++k) {
    EXPECT_EQ(lesson["parts"][k]["command"], c.commands[k]);
    EXPECT_GE(lesson["parts"][k]["steps"].get<std::size_t>(), 1u) << c.commands[k];
    parted += lesson["parts"][k]["steps"].get<std::size_t>();
  }
  EXPECT_EQ(parted, lesson["steps"].size());
  // A picture for each of the lesson's steps: each pause and each command's end that changed something
  // after its last pause (never the last pause again); and index.html and the manifest.
  ASSERT_EQ(Entries(folder).size(), 2 * lesson["steps"].size() + 2);
  for (std::size_t step = 0; step < window.lessons.size(); ++step) {
    char name[32];
    std::snprintf(name, sizeof name, "step-%04zu.tsv", step + 1);
    Screen table = StepTable(ReadAll(folder / name));
    table.highlighted = window.lessons[step].highlighted;  // the picture's part, not the table's
    table.levels = window.lessons[step].levels;
    ASSERT_EQ(table, window.lessons[step]) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LessonSteps,
    ::testing::Values(
        LessonCase{"short.aaa", "Boston", {"dfs-pre"}}, LessonCase{"short.aaa", "Boston", {"dfs-post"}},
        LessonCase{"short.aaa", "Albany", {"bfs"}}, LessonCase{"short.aaa", "Boston", {"kruskal"}},
        LessonCase{"short.aaa", "Portland", {"prim"}}, LessonCase{"usa.aaa", "Ravenna", {"dfs-pre"}},
        LessonCase{"usa.aaa", "Ravenna", {"dfs-post"}}, LessonCase{"usa.aaa", "Ravenna", {"bfs"}},
        LessonCase{"usa.aaa", "Ravenna", {"kruskal"}}, LessonCase{"usa.aaa", "Ravenna", {"prim"}},
        LessonCase{"usa.aaa", "Ravenna", {"bellman-ford"}},
        // Commands without pauses, and chains whose second command clears the list and marks.
        LessonCase{"short.aaa", "Boston", {"dijkstra"}},
        LessonCase{"short.aaa", "Boston", {"articulation", "topo", "list-from"}},
        LessonCase{"usa.aaa", "Ravenna", {"bfs", "kruskal", "list-all"}},
        LessonCase{"usa.aaa", "Ravenna", {"dijkstra", "topo"}},
        // Cities coloured by group, and a spanning forest in rounds.
        LessonCase{"short.aaa", "Boston", {"bridges"}}, LessonCase{"short.aaa", "Boston", {"scc"}},
        LessonCase{"usa.aaa", "Ravenna", {"parts", "boruvka"}}));

TEST(LessonPage, NamesAreDataNeverMarkup) {
  TempDir dir;
  const std::string hostile = "</script><script>alert(1)</script>";
  const std::string file = dir.Write("n.aaa", hostile + " <!--&amp; 5\n<!--&amp; \"quoted\" 3\n");
  const std::string page = WriteLesson(dir, {"--start", "</script>", file, "bfs"});
  // Only the page's own two script elements, and no name written out as it is.
  std::size_t scripts = 0;
  for (std::size_t at = page.find("<script"); at != std::string::npos; at = page.find("<script", at + 1))
    ++scripts;
  EXPECT_EQ(scripts, 2u);
  EXPECT_EQ(page.find("alert(1)</script>"), std::string::npos);
  EXPECT_EQ(page.find("<!--"), std::string::npos);
  const json lesson = LessonData(page);
  std::vector<std::string> names = lesson["names"];
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"\"quoted\"", "<!--&amp;", "</script><script>alert(1)</script>"}));
  // The title, made of the file name and the command, is escaped as HTML text.
  const std::string titled = WriteLesson(dir, {"--start", "A", dir.Write("<i>.aaa", "A B 1\n"), "bfs"});
  EXPECT_NE(titled.find("<title>&lt;i&gt;.aaa: bfs</title>"), std::string::npos);
}

// --quiz writes the lesson's page and data, marked as a quiz; both may be asked for in one run.
TEST(LessonPage, AQuizIsTheLessonMarkedAsAQuiz) {
  TempDir dir;
  const std::string quizPath = (dir.path() / "quiz.html").string();
  const std::string page =
      WriteLesson(dir, {"--quiz", quizPath, "--start", "Bos", SampleMap("short.aaa"), "prim"});
  json lesson = LessonData(page);
  json quiz = LessonData(ReadAll(quizPath));
  EXPECT_FALSE(lesson["quiz"].get<bool>());
  EXPECT_TRUE(quiz["quiz"].get<bool>());
  EXPECT_EQ(quiz["start"], "Boston");
  EXPECT_EQ(quiz["destination"], "");
  quiz["quiz"] = false;
  EXPECT_EQ(quiz, lesson);
  EXPECT_EQ(RunBatchWith({"--quiz", quizPath, SampleMap("short.aaa"), "network"}).status, 2);
}

// The page says lengths in the network's unit: miles for a mileage file, metres for an imported network.
TEST(LessonPage, GivesTheNetworksLengthUnit) {
  TempDir dir;
  EXPECT_EQ(LessonData(WriteLesson(dir, {SampleMap("short.aaa"), "prim"}))["unit"], "miles");
  const std::string graph = dir.Write("g.gr", "p sp 3 2\na 1 2 7\na 2 3 9\n");
  EXPECT_EQ(LessonData(WriteLesson(dir, {"--start", "N1", graph, "bfs"}))["unit"], "m");
}

TEST(LessonPage, NeedsNothingFromOutsideTheFile) {
  TempDir dir;
  const std::string page = WriteLesson(dir, {"--start", "Boston", SampleMap("short.aaa"), "bfs"});
  for (const char* reference : {"src=", "href=", "url(", "@import", "http:", "https:", "//cdn", "fetch("})
    EXPECT_EQ(page.find(reference), std::string::npos) << reference;
  EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
}

// A walk along a chain of cities changes a few things at every step, however long the chain is.
TEST(LessonPage, AStepHoldsWhatItChangedNotTheWholeNetwork) {
  TempDir dir;
  std::string mileage;
  constexpr int kCities = 400;
  for (int i = 1; i < kCities; ++i)
    mileage += "c" + std::to_string(i - 1) + " c" + std::to_string(i) + " 7\n";
  const std::string file = dir.Write("chain.aaa", mileage);
  const json lesson = LessonData(WriteLesson(dir, {"--start", "c0", file, "bfs"}));
  ASSERT_EQ(lesson["steps"].size(), static_cast<std::size_t>(kCities));
  std::size_t most = 0;
  for (std::size_t step = 1; step < lesson["steps"].size(); ++step)
    most = std::max(most, lesson["steps"][step].size());
  // The status, the row and its two other cells, the road, the level, the city taken and the one queued.
  EXPECT_LE(most, 8u);
  // The first step starts the walk: the new columns and the reset marks come with it, once.
  EXPECT_LE(lesson["steps"][0].size(), 12u);
}

}  // namespace
}  // namespace velmar::testing
