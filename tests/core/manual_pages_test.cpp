// velmar-cli's manual page and bash completion say what --help says: the same options, commands, exit
// statuses and examples.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "cli/batch_runner.h"

namespace {

using Names = std::set<std::string>;

// The newline is dropped, and a last line without one still counts; empty text gives no lines at
// all.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A file that can't be opened reads as empty text, so callers must notice that themselves.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines after the heading, up to the next heading (a line that matches isHeading).
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& heading,
                                 const std::regex& isHeading) {
  // The heading must itself match isHeading in full, or the section stays empty. Every other
  // matching line closes it.
  std::vector<std::string> section;
  bool in = false;
  for (const std::string& line : lines) {
    if (std::regex_match(line, isHeading)) {
      in = line == heading;
    } else if (in) {
      section.push_back(line);
    }
  }
  return section;
}

// The line pattern picks a line and its first group narrows it to the part holding names; the name
// pattern then runs over that part repeatedly. "  -h, --help     show this text" narrows to "-h,
// --help" and gives both names. Being a set, the result ignores order and repeats.
Names Matches(const std::vector<std::string>& lines, const std::regex& line, const std::regex& name) {
  Names found;
  for (const std::string& text : lines) {
    std::smatch whole;
    if (!std::regex_search(text, whole, line)) continue;
    // A named copy, because the iterator below keeps pointing into this string while it runs.
    const std::string part = whole[1];
    for (std::sregex_iterator it(part.begin(), part.end(), name), end; it != end; ++it)
      found.insert((*it)[1]);
  }
  return found;
}

// --help, read as its reader would.
struct Help {
  Help() {
    const std::vector<std::string> lines = Lines(velmar::cli::UsageText());
    const std::regex heading("[A-Z][a-z ]*:");
    // "  -h, --help     show this text": the names before the description.
    options = Matches(Section(lines, "Options:", heading), std::regex("^  (-[-a-z]+(?:, -[-a-z]+)*)"),
                      std::regex("(-[-a-z]+)"));
    exits = Matches(Section(lines, "Exit status:", heading), std::regex("^  ([0-9]+)  "), std::regex("(.+)"));
    for (const std::string& line : Section(lines, "Examples:", heading)) {
      // Dropping the two-space indent lets these compare equal to the page's examples, which start
      // at the margin.
      if (line.rfind("  velmar-cli ", 0) == 0) examples.insert(line.substr(2));
    }
  }
  Names options;
  Names exits;
  Names examples;
};

// Every command the batch runner takes.
Names Commands() {
  // This name is put in by hand; the rest come from the table, where an entry with an empty
  // batchName is skipped.
  Names commands = {"network"};
  for (const velmar::CommandEntry& entry : velmar::CommandTable()) {
    if (!entry.batchName.empty()) commands.insert(std::string(entry.batchName));
  }
  return commands;
}

}  // namespace

// The lists are spelled out here because the other tests only compare two texts, and two empty
// sets would agree.
TEST(ManualPages, HelpListsEveryOptionExitStatusAndExample) {
  const Help help;
  EXPECT_EQ(help.options, (Names{"--start", "--dest", "--trace", "--map", "--size", "--format", "--steps",
                                 "--lesson", "--quiz", "--roads", "-h", "--help", "--version"}));
  EXPECT_EQ(help.exits, (Names{"0", "1", "2", "3"}));
  EXPECT_GE(help.examples.size(), 4u);
  for (const std::string& command : Commands())
    EXPECT_NE(velmar::cli::UsageText().find("  " + command + " "), std::string::npos) << command;
}

TEST(ManualPages, TheBatchRunnersPageSaysWhatHelpSays) {
  const std::vector<std::string> page = Lines(ReadFile(VELMAR_RES "/velmar-cli.1.scd.in"));
  // An unreadable page stops the test here instead of failing each comparison below.
  ASSERT_FALSE(page.empty());
  const std::regex heading("# [A-Z ]+");
  const Help help;
  // "*-h*, *--help*" and "*--start* _TEXT_" begin an option's entry.
  EXPECT_EQ(
      Matches(Section(page, "# OPTIONS", heading), std::regex("^(\\*-.*)"), std::regex("\\*(-[-a-z]+)\\*")),
      help.options);
  EXPECT_EQ(Matches(Section(page, "# COMMANDS", heading), std::regex("^\\*([a-z-]+)\\*"), std::regex("(.+)")),
            Commands());
  // Only a line holding nothing but the starred number counts, so a number within the description
  // is not taken for a status.
  EXPECT_EQ(
      Matches(Section(page, "# EXIT STATUS", heading), std::regex("^\\*([0-9]+)\\*$"), std::regex("(.+)")),
      help.exits);
  Names examples;
  for (const std::string& line : Section(page, "# EXAMPLES", heading)) {
    if (line.rfind("velmar-cli ", 0) == 0) examples.insert(line);
  }
  EXPECT_EQ(examples, help.examples);
}

TEST(ManualPages, TheCompletionOffersWhatHelpLists) {
  const std::string script = ReadFile(VELMAR_RES "/velmar-cli.bash");
  const auto words = [&](const char* variable) {
    std::smatch found;
    EXPECT_TRUE(
        std::regex_search(script, found, std::regex(std::string("local ") + variable + "=\"([^\"]*)\"")))
        << variable;
    Names names;
    // After a failed search the group is empty text, so the set is empty too and the comparison
    // below also fails.
    std::istringstream in(found[1].str());
    for (std::string word; in >> word;) names.insert(word);
    return names;
  };
  EXPECT_EQ(words("options"), Help().options);
  EXPECT_EQ(words("commands"), Commands());
}
