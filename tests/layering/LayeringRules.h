#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

// What one folder's README allows its sources to include from the project. The folder
// (its "room") may always include itself; anything else must be named on the line.
struct Rule {
  std::string room;    // relative to the root, "" for the root itself
  std::string readme;  // the README the rule was read from
  std::string line;    // the "May include" line as written
  bool everything = false;
  std::vector<std::string> allowed;  // project folders, such as "engine/core" or "kit"
  bool Allows(std::string_view include) const;
};

// The rule in a README's text, or nothing when it has no "May include" line. `projectFolders`
// are the top-level folders whose names mark a path as ours ("engine", "game", ...).
std::optional<Rule> ParseRule(std::string_view readmeText, const std::vector<std::string>& projectFolders);

struct Violation {
  std::string file;  // relative to the root
  int line = 0;
  std::string include;  // as resolved to a path from the root
  std::string readme;   // the README whose rule refused it, empty when no README governs
  std::string ruleLine;
  std::string Describe() const;
};

// Every project include under `root` that the nearest governing README does not allow,
// and every source file no README governs. Build trees and hidden folders are skipped.
std::vector<Violation> CheckTree(const std::filesystem::path& root);

// A loop of folders that include one another, directly or through others: each step is the
// first include that takes one folder into the next. Such folders are one room in two, and
// nothing the README lines say can order them.
struct FolderCycle {
  struct Step {
    std::string from, to;  // folders, relative to the root
    std::string file;      // the including file
    int line = 0;
  };
  std::vector<Step> steps;  // the last step leads back to the first step's folder
  std::string Describe() const;
};

// One loop for every set of folders under `root` that reach each other through includes.
std::vector<FolderCycle> FindFolderCycles(const std::filesystem::path& root);

}  // namespace layering
