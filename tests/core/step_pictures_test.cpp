// velmar-cli --steps: one picture and one table per pause and per command end that changed something, a page
// in order, and a folder that is never written over when it holds files of others.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/batch_output.h"
#include "tests/core/window_fixture.h"

namespace velmar::testing {
namespace {

namespace fs = std::filesystem;

// Stands in for the PNG painter: writes the highlighted roads' count, so a picture shows which step it is.
cli::MapWriter FakePictures() {
  return [](MapView& map, cli::PictureSize, const std::string& path, std::string& error) {
    int highlighted = 0;
    // With no network shown the count stays 0. Only forward entries are counted, so a highlighted
    // road that is also entered in the opposite direction adds 1, not 2.
    if (map.ShownNetwork() != nullptr)
      for (const City* city : map.ShownNetwork()->Cities())
        for (const Road* road : city->roads) highlighted += road->forward && road->color == kHighlight;
    std::ofstream out(path, std::ios::binary);
    out << "picture " << highlighted;
    // A path that could not be opened leaves the stream failed, so the caller gets false and an
    // error that starts with the path.
    if (out) return true;
    error = path + ": cannot be written";
    return false;
  };
}

// The expected values come from a --trace run of the same command, so no step count is written
// into the test. Each traced pause must have its own table and picture, holding the status and the
// rows of that moment.
TEST(StepPictures, OneTableAndPicturePerPauseAndNoneRepeatingTheLast) {
  TempDir dir;
  const fs::path folder = dir.path() / "steps";
  const BatchRun traced = RunBatchWith({"--trace", "--start", "Boston", SampleMap("short.aaa"), "kruskal"});
  const TracedOutput trace = ParseTrace(traced.out);
  const BatchRun run = RunBatchWith(
      {"--steps", folder.string(), "--start", "Boston", SampleMap("short.aaa"), "kruskal"}, FakePictures());
  ASSERT_EQ(run.status, 0) << run.err;
  // Writing the pictures must leave standard output exactly as it is without --steps.
  EXPECT_EQ(run.out, RunBatchWith({"--start", "Boston", SampleMap("short.aaa"), "kruskal"}).out);

  // Nothing changes after Kruskal's last pause: its end is not a step of its own.
  const std::size_t steps = trace.pauses.size();
  // The count is exact, so a leftover temporary file or an extra step for the command's end fails
  // here: 3 steps must give 8 entries.
  EXPECT_EQ(Entries(folder).size(), 2 * steps + 2);  // and index.html and the manifest
  const std::string index = ReadAll(folder / "index.html");
  std::size_t lastAt = 0;
  for (std::size_t step = 1; step <= steps; ++step) {
    char name[16];
    // Steps count from 1 and are padded to four digits, so step 3 is step-0003, while its pause is
    // at index 2 of the trace.
    std::snprintf(name, sizeof name, "step-%04zu", step);
    const std::string table = ReadAll(folder / (std::string(name) + ".tsv"));
    // The status the pause showed, then the list as it stood.
    const std::string status = trace.pauses[step - 1];
    EXPECT_EQ(table.substr(0, table.find('\n')), "#status\t" + status) << name;
    // The rest after the status line has the format of the trace and goes through the same parser.
    // Were there no newline, npos + 1 would wrap to 0 and the whole text would be parsed.
    const TracedOutput list = ParseTrace(table.substr(table.find('\n') + 1));
    EXPECT_EQ(list.columns, trace.columns);
    // The table must hold the list as it stood at this pause, not the final one: the third table
    // has three rows.
    EXPECT_EQ(list.rows.size(), step) << name;
    // Kruskal highlights one more road at every pause.
    EXPECT_EQ(ReadAll(folder / (std::string(name) + ".png")), "picture " + std::to_string(list.rows.size()));
    const std::size_t at = index.find(std::string("src=\"") + name + ".png\"");
    // This check has to stand beside the next one: a picture missing from the page gives npos, the
    // largest value, which would pass the order check.
    EXPECT_NE(at, std::string::npos) << name;
    EXPECT_GT(at, lastAt) << name << " is out of order";
    lastAt = at;
  }
}

// Painted frames are encoded on other threads: the same tables and page as pictures written at once, the
// pictures PNG files, and the page loading them only as they are scrolled near, at their size.
TEST(StepPictures, PaintedFramesGiveTheSameFolderAndAPageThatLoadsThemLazily) {
  TempDir dir;
  const std::vector<std::string> args = {"--size", "40x30", "--start", "Boston", SampleMap("short.aaa"),
                                         "bfs"};
  // Both runs share everything but the folder and the painter, so a difference between the folders
  // can only come from how the pictures were made.
  const auto run = [&](const std::string& name, const cli::MapPainter& paint) {
    std::vector<std::string> arguments = {"--steps", (dir.path() / name).string()};
    arguments.insert(arguments.end(), args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::RunBatch(arguments, out, err, FakePictures(), true, paint), 0) << err.str();
    return out.str();
  };
  int painted = 0;
  const std::string out =
      run("painted", [&](MapView&, cli::PictureSize size, platform::PixelFrame& frame, std::string&) {
        frame.width = size.width;
        frame.height = size.height;
        // Each frame gets a colour of its own, 0xff000001 for the first and 0xff000002 for the
        // second. The cast makes the product a size_t; at 40x30 it is 1200 pixels.
        frame.pixels.assign(static_cast<std::size_t>(size.width) * size.height, 0xff000000u + ++painted);
        return true;
      });
  // The empty painter leaves the pictures to FakePictures, which gives the folder to compare with.
  EXPECT_EQ(out, run("written", {}));
  const std::set<std::string> names = Entries(dir.path() / "painted");
  // The loop below reads names of one folder in the other, so it makes sense only when both hold
  // the same names.
  ASSERT_EQ(names, Entries(dir.path() / "written"));
  // Guards against a run that passes because the painter was hardly called.
  ASSERT_GT(painted, 3);
  for (const std::string& name : names) {
    const std::string bytes = ReadAll(dir.path() / "painted" / name);
    // These eight bytes are the PNG signature. A picture from FakePictures would start with
    // "picture " instead.
    if (name.ends_with(".png")) EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
    if (name.ends_with(".tsv")) EXPECT_EQ(bytes, ReadAll(dir.path() / "written" / name)) << name;
  }
  const std::string index = ReadAll(dir.path() / "painted" / "index.html");
  // The width and height are those given with --size, so the browser can reserve the space before
  // a picture is loaded.
  EXPECT_NE(index.find("<img src=\"step-0001.png\" width=\"40\" height=\"30\" loading=\"lazy\""),
            std::string::npos);
  // An alt directly after the src would mean a picture tag without the size and the lazy loading.
  EXPECT_EQ(index.find("<img src=\"step-0002.png\" alt"), std::string::npos);
}

// A picture that cannot be painted ends the run with the reason, and no page.
TEST(StepPictures, APictureThatCannotBePaintedEndsWithExitThree) {
  TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  int painted = 0;
  const int status = cli::RunBatch(
      {"--steps", (dir.path() / "s").string(), "--start", "Boston", SampleMap("short.aaa"), "bfs"}, out, err,
      FakePictures(), true, [&](MapView&, cli::PictureSize, platform::PixelFrame& frame, std::string& error) {
        // The first two calls deliver a frame and the third fails, so the run stops with two good
        // pictures behind it.
        if (++painted < 3) {
          // One pixel for a 1x1 frame keeps the pixel count equal to width times height.
          frame = platform::PixelFrame{1, 1, {0xffffffffu}};
          return true;
        }
        error = "velmar-cli: there was no memory for a map picture";
        return false;
      });
  EXPECT_EQ(status, cli::kExitFileError);
  EXPECT_NE(err.str().find("no memory for a map picture"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(dir.path() / "s" / "index.html"));
  // The second frame was accepted before the failure, so its file must be complete in the folder
  // by the time RunBatch returns, even though encoding happens on other threads.
  EXPECT_TRUE(fs::exists(dir.path() / "s" / "step-0002.png"));
  EXPECT_FALSE(fs::exists(dir.path() / "s" / "step-0003.png"));
}

TEST(StepPictures, ACommandWithoutPausesHasOneStepAndTheIndexEscapesTexts) {
  TempDir dir;
  // The city's name already looks like markup and contains a ready-made entity. Its ampersand must
  // be escaped once more, or the page would show a different name from the one in the file.
  const std::string file = dir.Write("n.aaa", "<b>&amp; Q 5\n");
  const fs::path folder = dir.path() / "steps";
  const BatchRun run = RunBatchWith({"--steps", folder.string(), file, "list-all"}, FakePictures());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Entries(folder),
            (std::set<std::string>{".velmar-steps", "index.html", "step-0001.png", "step-0001.tsv"}));
  const std::string index = ReadAll(folder / "index.html");
  EXPECT_EQ(index.find("<b>"), std::string::npos);
  EXPECT_NE(index.find("&lt;b&gt;&amp;amp;"), std::string::npos);
}

// The first run, a walk with several pauses, leaves more step files than the second, which has a
// single step. Files numbered from 2 up must therefore disappear.
TEST(StepPictures, ASecondRunReplacesItsOwnFilesAndDropsTheStaleOnes) {
  TempDir dir;
  const fs::path folder = dir.path() / "steps";
  ASSERT_EQ(RunBatchWith({"--steps", folder.string(), "--start", "Boston", SampleMap("short.aaa"), "bfs"},
                         FakePictures())
                .status,
            0);
  const std::size_t before = Entries(folder).size();
  const BatchRun again =
      RunBatchWith({"--steps", folder.string(), SampleMap("short.aaa"), "list-all"}, FakePictures());
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_GT(before, 3u);
  EXPECT_EQ(Entries(folder),
            (std::set<std::string>{".velmar-steps", "index.html", "step-0001.png", "step-0001.tsv"}));
}

struct Occupied {
  const char* what;
  // Called with a folder that already exists and is empty; it puts in the files that must make the
  // run refuse.
  std::function<void(const fs::path& folder)> make;
};

class StepPicturesRefuse : public ::testing::TestWithParam<Occupied> {};

TEST_P(StepPicturesRefuse, AFolderHoldingOthersFilesIsLeftAlone) {
  TempDir dir;
  const fs::path folder = dir.path() / "steps";
  fs::create_directory(folder);
  GetParam().make(folder);
  const std::set<std::string> before = Entries(folder);
  std::map<std::string, std::string> contents;
  // Subfolders have no content to keep and are skipped. The check follows links, so for a link to
  // a regular file the target's content is kept, and a write through the link would show up below.
  for (const std::string& name : before)
    if (fs::is_regular_file(folder / name)) contents[name] = ReadAll(folder / name);

  const BatchRun run =
      RunBatchWith({"--steps", folder.string(), SampleMap("short.aaa"), "bfs"}, FakePictures());
  EXPECT_EQ(run.status, cli::kExitUsage);
  EXPECT_NE(run.err.find("did not write"), std::string::npos) << run.err;
  // The refusal comes before the command prints any result.
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(Entries(folder), before);
  for (const auto& [name, content] : contents) EXPECT_EQ(ReadAll(folder / name), content) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, StepPicturesRefuse,
    ::testing::Values(
        Occupied{"notes", [](const fs::path& f) { std::ofstream(f / "notes.txt") << "mine"; }},
        Occupied{"index", [](const fs::path& f) { std::ofstream(f / "index.html") << "<p>my page</p>"; }},
        Occupied{"steps-and-other",
                 [](const fs::path& f) {
                   std::ofstream(f / "step-0001.png") << "x";
                   // One name fits the step pattern and the other does not.
                   std::ofstream(f / "step-1.png") << "not ours: too few digits";
                 }},
        Occupied{"a-step-file-by-its-name-alone",
                 [](const fs::path& f) { std::ofstream(f / "step-0001.tsv") << "my table"; }},
        Occupied{"a-step-the-manifest-does-not-name",
                 [](const fs::path& f) {
                   std::ofstream(f / ".velmar-steps") << "velmar-cli --steps manifest 1\nsteps 2\n";
                   // The manifest covers steps 1 and 2 only, so a third step's file counts as
                   // someone else's, although its name fits.
                   std::ofstream(f / "step-0003.png") << "mine";
                 }},
        Occupied{"an-index-the-manifest-does-not-name",
                 [](const fs::path& f) {
                   std::ofstream(f / ".velmar-steps") << "velmar-cli --steps manifest 1\nsteps 2\n";
                   std::ofstream(f / "index.html") << "<p>my page</p>";
                 }},
        Occupied{"no-manifest",
                 [](const fs::path& f) { std::ofstream(f / ".velmar-steps") << "my notes\nsteps 2\n"; }},
        Occupied{"subfolder", [](const fs::path& f) { fs::create_directory(f / "step-0001.tsv"); }},
        Occupied{"link",
                 [](const fs::path& f) { fs::create_symlink("/etc/hostname", f / "step-0002.png"); }}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest allows only letters, digits and underscores in parameter names, so
      // "no-manifest" becomes "no_manifest".
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// Two different exit codes: an existing file given as the folder is a usage error and stays
// untouched, while a path below that file cannot be created and is a file error that names the
// path.
TEST(StepPictures, AFileInPlaceOfTheFolderIsRefusedAndAnUnmakeableFolderFails) {
  TempDir dir;
  const std::string file = dir.Write("taken", "mine");
  const BatchRun refused = RunBatchWith({"--steps", file, SampleMap("short.aaa"), "bfs"}, FakePictures());
  EXPECT_EQ(refused.status, cli::kExitUsage);
  EXPECT_EQ(ReadAll(file), "mine");

  const BatchRun failed =
      RunBatchWith({"--steps", file + "/inside", SampleMap("short.aaa"), "bfs"}, FakePictures());
  EXPECT_EQ(failed.status, cli::kExitFileError);
  EXPECT_NE(failed.err.find(file + "/inside"), std::string::npos) << failed.err;
}

TEST(StepPictures, APictureThatCannotBeWrittenEndsWithExitThree) {
  TempDir dir;
  // Here the writer itself fails, at its first call, and its message must reach the error output.
  const cli::MapWriter failing = [](MapView&, cli::PictureSize, const std::string& path, std::string& error) {
    error = path + ": No space left on device";
    return false;
  };
  const BatchRun run =
      RunBatchWith({"--steps", (dir.path() / "s").string(), SampleMap("short.aaa"), "bfs"}, failing);
  EXPECT_EQ(run.status, cli::kExitFileError);
  EXPECT_NE(run.err.find("No space left on device"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() / "s" / "index.html"));
}

// A run stopped at any point (here: its third picture fails) leaves the folder to the next run: the files it
// wrote are named in the manifest before they are written, the earlier page is gone, and what a killed
// write left half-done is cleared.
TEST(StepPictures, ARunThatStopsMidwayLeavesAFolderTheNextRunTakesBack) {
  TempDir dir;
  const fs::path folder = dir.path() / "steps";
  const std::vector<std::string> args = {"--steps", folder.string(),        "--start",
                                         "Boston",  SampleMap("short.aaa"), "bfs"};
  ASSERT_EQ(RunBatchWith(args, FakePictures()).status, 0);
  const std::set<std::string> whole = Entries(folder);
  const cli::MapWriter third = [pictures = 0](MapView& map, cli::PictureSize size, const std::string& path,
                                              std::string& error) mutable {
    // Every call from the third on fails, not just the third, so a count carried over into a
    // second run would still stop that run.
    if (++pictures < 3) return FakePictures()(map, size, path, error);
    error = path + ": stopped";
    return false;
  };
  // A longer run into a fresh folder, stopped, and a half-written picture a killed run left behind.
  const fs::path fresh = dir.path() / "fresh";
  std::vector<std::string> freshArgs = args;
  // Index 1 is the value after --steps, so the folder must stay second in args.
  freshArgs[1] = fresh.string();
  EXPECT_EQ(RunBatchWith(freshArgs, third).status, cli::kExitFileError);
  std::ofstream(fresh / ".step-0003.png.a1B2c3") << "half";
  // This folder already held a complete run, so the stopped one must have removed the old page
  // rather than leave it beside newer pictures.
  EXPECT_EQ(RunBatchWith(args, third).status, cli::kExitFileError);
  EXPECT_FALSE(fs::exists(folder / "index.html"));

  for (const fs::path& f : {folder, fresh}) {
    std::vector<std::string> again = args;
    again[1] = f.string();
    const BatchRun run = RunBatchWith(again, FakePictures());
    EXPECT_EQ(run.status, 0) << run.err;
    // Equality with the first complete run shows both that the missing steps were written again
    // and that the half-written file is gone.
    EXPECT_EQ(Entries(f), whole) << f;
  }
}

}  // namespace
}  // namespace velmar::testing
