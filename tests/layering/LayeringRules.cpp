/*
 * Checks that sources include only the project folders their READMEs permit. CheckTree collects
 * the project's top-level folders, walks the tree for sources, and for each one climbs from its
 * folder towards the root until ParseRule yields a rule. Each include is then turned into a path
 * from the root and put to Rule::Allows; a refusal becomes a Violation. Includes are matched as
 * text, line by line, with no preprocessing. Paths are kept relative to the root with forward
 * slashes, which the folder comparisons depend on.
 */
#include "tests/layering/LayeringRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace layering {

namespace {

// Matches whole path parts: engine/core/Clock.h is under engine/core, but engine/corex/A.h is not,
// because the character after the prefix is no slash. An empty folder holds everything, so a rule
// whose room is the root allows every include.
bool IsUnder(std::string_view path, std::string_view folder) {
  if (folder.empty()) return true;
  return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

bool IsSource(const fs::path& p) {
  static const std::vector<std::string> kinds = {".h", ".hpp", ".cpp", ".cc", ".inl"};
  return std::find(kinds.begin(), kinds.end(), p.extension().string()) != kinds.end();
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Build trees sit beside the sources under names of the developer's choosing; their
// CMakeCache.txt gives them away.
bool Skipped(const fs::path& dir) {
  const std::string name = dir.filename().string();
  return (!name.empty() && name[0] == '.') || fs::exists(dir / "CMakeCache.txt");
}

std::string Relative(const fs::path& p, const fs::path& root) {
  return p.lexically_normal().lexically_relative(root).generic_string();
}

}  // namespace

bool Rule::Allows(std::string_view include) const {
  if (everything || IsUnder(include, room)) return true;
  return std::any_of(allowed.begin(), allowed.end(),
                     [&](const std::string& a) { return IsUnder(include, a); });
}

std::optional<Rule> ParseRule(std::string_view readmeText, const std::vector<std::string>& projectFolders) {
  static const std::regex line(R"((?:^|\n)[ \t]*May include ([^\n]*))");
  std::match_results<std::string_view::const_iterator> m;
  // Only the first such line counts, and nothing but blanks may come before it.
  if (!std::regex_search(readmeText.begin(), readmeText.end(), m, line)) return std::nullopt;
  Rule rule;
  // Taken before the cuts below, so reports quote the line in full.
  rule.line = "May include " + m[1].str();

  // The rule ends with its sentence; asides in brackets say why, not what.
  std::string text = m[1].str();
  if (auto end = text.find(';'); end != std::string::npos) text.resize(end);
  // The space is part of the match: a full stop at the very end stays, and the path pattern passes
  // over it.
  if (auto end = text.find(". "); end != std::string::npos) text.resize(end);
  text = std::regex_replace(text, std::regex(R"(\([^)]*\))"), " ");

  static const std::regex everything(R"(\beverything\b)");
  rule.everything = std::regex_search(text, everything);
  static const std::regex path(R"([A-Za-z0-9_-]+(?:/[A-Za-z0-9_-]+)*/?)");
  // Each word is tried as a path and kept only if its first part is a project folder: "kit/,
  // services/ and engine/." gives kit, services and engine, while "and" drops out.
  for (std::sregex_iterator it(text.begin(), text.end(), path), end; it != end; ++it) {
    std::string p = it->str();
    while (!p.empty() && p.back() == '/') p.pop_back();
    const std::string top = p.substr(0, p.find('/'));
    if (std::find(projectFolders.begin(), projectFolders.end(), top) != projectFolders.end())
      rule.allowed.push_back(p);
  }
  return rule;
}

std::string Violation::Describe() const {
  std::ostringstream s;
  s << file << ":" << line << ": ";
  if (readme.empty()) {
    s << "no README with a \"May include\" line governs this file";
  } else {
    s << "includes \"" << include << "\", which " << readme << " does not allow (" << ruleLine << ")";
  }
  return s.str();
}

std::vector<Violation> CheckTree(const fs::path& rootIn) {
  const fs::path root = fs::absolute(rootIn).lexically_normal();
  // A top-level folder with a README is one of ours; an include that starts with its name
  // is a project include. Third-party paths (nlohmann/json.hpp, gtest/...) never match.
  std::vector<std::string> projectFolders;
  for (const fs::directory_entry& e : fs::directory_iterator(root))
    if (e.is_directory() && !Skipped(e.path()) && fs::exists(e.path() / "README.md"))
      projectFolders.push_back(e.path().filename().string());

  std::map<std::string, std::optional<Rule>> rules;  // by folder, read once
  // A folder without a rule is cached too, as nullopt. Map nodes do not move, so the references
  // given out stay valid while later folders are added.
  auto ruleOf = [&](const std::string& folder) -> const std::optional<Rule>& {
    auto it = rules.find(folder);
    if (it != rules.end()) return it->second;
    std::optional<Rule> rule;
    const fs::path readme = root / folder / "README.md";
    if (fs::exists(readme)) {
      rule = ParseRule(ReadAll(readme), projectFolders);
      if (rule) {
        rule->room = folder;
        rule->readme = Relative(readme, root);
      }
    }
    return rules.emplace(folder, std::move(rule)).first->second;
  };
  // From engine/ui this tries engine/ui, engine and then the root; the nearest rule wins outright
  // and is not merged with those above it.
  auto governing = [&](std::string folder) -> const Rule* {
    for (;;) {
      if (const std::optional<Rule>& r = ruleOf(folder)) return &*r;
      if (folder.empty()) return nullptr;
      const auto slash = folder.rfind('/');
      folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    }
  };

  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Violation> found;
  std::vector<fs::path> sources;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && Skipped(it->path())) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && IsSource(it->path())) sources.push_back(it->path());
  }
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(sources.begin(), sources.end());

  for (const fs::path& source : sources) {
    const std::string file = Relative(source, root);
    const std::string folder = Relative(source.parent_path(), root);
    const Rule* rule = governing(folder == "." ? std::string() : folder);
    if (!rule) {
      // The empty readme makes Describe report the missing rule; the file's includes are not
      // examined.
      found.push_back({file, 1, "", "", ""});
      continue;
    }
    std::istringstream lines(ReadAll(source));
    std::string text;
    for (int number = 1; std::getline(lines, text); ++number) {
      std::smatch m;
      if (!std::regex_search(text, m, include)) continue;
      std::string target = m[2].str();
      // A quoted include that names a file beside the source is that file, wherever it
      // points; anything else is ours only when it starts with one of our folders.
      if (m[1] == "\"" && fs::exists(source.parent_path() / target)) {
        // From engine/ui, ../core/Clock.h becomes engine/core/Clock.h, so a relative spelling
        // meets the same rule as a full one.
        target = Relative(source.parent_path() / target, root);
        if (target.rfind("../", 0) == 0) continue;  // outside the tree altogether
      }
      const std::string top = target.substr(0, target.find('/'));
      // A name with no slash, such as vector or a file in the root itself, is not judged.
      if (target.find('/') == std::string::npos ||
          std::find(projectFolders.begin(), projectFolders.end(), top) == projectFolders.end())
        continue;
      if (!rule->Allows(target)) found.push_back({file, number, target, rule->readme, rule->line});
    }
  }
  return found;
}

}  // namespace layering
