/*
 * Holds a source tree to the layering its READMEs declare, and finds folders that include each
 * other in a loop. CheckTree and FindFolderCycles both make the root absolute and normal, list the
 * top-level project folders, walk the sorted sources and pull the project includes out of each.
 * CheckTree then climbs from a source's folder to the nearest README that ParseRule can read a
 * rule from, and asks Rule::Allows about each include. FindFolderCycles does not look at the
 * rules: it turns the includes into a graph of folders and reports one loop for each tangled
 * group. Sorted files and ordered maps keep the reports in the same order from run to run.
 */
#include "tests/layering/LayeringRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace layering {

namespace {

// The test for the slash keeps "engine/core" from claiming "engine/corex/A.h". A folder does not
// count as being under itself, and the empty folder stands for the root, which holds everything.
bool IsUnder(std::string_view path, std::string_view folder) {
  if (folder.empty()) return true;
  return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

bool IsSource(const fs::path& p) {
  static const std::vector<std::string> kinds = {".h", ".hpp", ".cpp", ".cc", ".inl"};
  return std::find(kinds.begin(), kinds.end(), p.extension().string()) != kinds.end();
}

// A file that cannot be opened reads as empty text.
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

// Works on the text of the paths and does not touch the disk, so links are not followed and the
// root must already be absolute and normal. The root itself comes out as ".".
std::string Relative(const fs::path& p, const fs::path& root) {
  return p.lexically_normal().lexically_relative(root).generic_string();
}

}  // namespace

bool Rule::Allows(std::string_view include) const {
  // A rule read from the root's own README has an empty room, and so allows every include.
  if (everything || IsUnder(include, room)) return true;
  return std::any_of(allowed.begin(), allowed.end(),
                     [&](const std::string& a) { return IsUnder(include, a); });
}

std::optional<Rule> ParseRule(std::string_view readmeText, const std::vector<std::string>& projectFolders) {
  // The words must open a line, after spaces or tabs at most, and their case matters. The first
  // such line wins, and the rule stops at the line break: folders named on a wrapped second line
  // are not read.
  static const std::regex line(R"((?:^|\n)[ \t]*May include ([^\n]*))");
  std::match_results<std::string_view::const_iterator> m;
  if (!std::regex_search(readmeText.begin(), readmeText.end(), m, line)) return std::nullopt;
  Rule rule;
  rule.line = "May include " + m[1].str();

  // The rule ends with its sentence; asides in brackets say why, not what.
  std::string text = m[1].str();
  // Folders named after the rule's clause must not be allowed by accident: in "May include
  // engine/core and engine/input; the game/ build draws ..." the cut drops game. A full stop
  // counts as an end only before a space; one at the end of the line stays but cannot become part
  // of a path.
  if (auto end = text.find(';'); end != std::string::npos) text.resize(end);
  if (auto end = text.find(". "); end != std::string::npos) text.resize(end);
  text = std::regex_replace(text, std::regex(R"(\([^)]*\))"), " ");

  static const std::regex everything(R"(\beverything\b)");
  rule.everything = std::regex_search(text, everything);
  // This matches ordinary words as well as paths; the check on the first part then drops whatever
  // is not ours. "nlohmann/json" goes because nlohmann is not a project folder, while "engine/" is
  // kept as "engine".
  static const std::regex path(R"([A-Za-z0-9_-]+(?:/[A-Za-z0-9_-]+)*/?)");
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
  // CheckTree leaves the README empty for a source that no rule governs.
  if (readme.empty()) {
    s << "no README with a \"May include\" line governs this file";
  } else {
    s << "includes \"" << include << "\", which " << readme << " does not allow (" << ruleLine << ")";
  }
  return s.str();
}

namespace {

// Our top-level folders: each one with a README. An include that starts with one of their
// names is a project include; third-party paths (nlohmann/json.hpp, gtest/...) never match.
std::vector<std::string> ProjectFolders(const fs::path& root) {
  std::vector<std::string> projectFolders;
  for (const fs::directory_entry& e : fs::directory_iterator(root))
    if (e.is_directory() && !Skipped(e.path()) && fs::exists(e.path() / "README.md"))
      projectFolders.push_back(e.path().filename().string());
  return projectFolders;
}

std::vector<fs::path> Sources(const fs::path& root) {
  std::vector<fs::path> sources;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    // The walk yields what is below the root and not the root itself, so a root that holds a
    // CMakeCache.txt is still searched.
    if (it->is_directory() && Skipped(it->path())) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && IsSource(it->path())) sources.push_back(it->path());
  }
  // Directory order is not specified, so sorting fixes the order of the reports and also which
  // include counts as the first between two folders.
  std::sort(sources.begin(), sources.end());
  return sources;
}

struct Include {
  int line = 0;
  std::string target;  // resolved to a path from the root
};

// The project includes of one source, in order.
std::vector<Include> ProjectIncludes(const fs::path& source, const fs::path& root,
                                     const std::vector<std::string>& projectFolders) {
  // Lines are matched as text without preprocessing, so an include inside an inactive #if block
  // counts too.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  std::istringstream lines(ReadAll(source));
  std::string text;
  for (int number = 1; std::getline(lines, text); ++number) {
    std::smatch m;
    if (!std::regex_search(text, m, include)) continue;
    std::string target = m[2].str();
    // A quoted include that names a file beside the source is that file, wherever it
    // points; anything else is ours only when it starts with one of our folders.
    if (m[1] == "\"" && fs::exists(source.parent_path() / target)) {
      // From engine/ui/Text.cpp, "../core/Clock.h" becomes "engine/core/Clock.h", the form in
      // which rules and folders are compared.
      target = Relative(source.parent_path() / target, root);
      if (target.rfind("../", 0) == 0) continue;  // outside the tree altogether
    }
    const std::string top = target.substr(0, target.find('/'));
    // A target without a slash, such as <vector>, names no folder, so there is nothing to check it
    // against.
    if (target.find('/') == std::string::npos ||
        std::find(projectFolders.begin(), projectFolders.end(), top) == projectFolders.end())
      continue;
    found.push_back({number, target});
  }
  return found;
}

// A path without a slash gives the empty string, meaning the root; the climb through the parent
// folders relies on that to end.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::vector<Violation> CheckTree(const fs::path& rootIn) {
  const fs::path root = fs::absolute(rootIn).lexically_normal();
  const std::vector<std::string> projectFolders = ProjectFolders(root);

  // A folder without a rule is stored as an empty entry, so it is looked up once as well.
  // References into a std::map survive later insertions, which lets the caller hold on to a rule
  // while other folders are added.
  std::map<std::string, std::optional<Rule>> rules;  // by folder, read once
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
  auto governing = [&](std::string folder) -> const Rule* {
    for (;;) {
      // For kit/path/Mover.cpp this tries kit/path, then kit, then the root. A README without a
      // rule line does not stop the climb.
      if (const std::optional<Rule>& r = ruleOf(folder)) return &*r;
      if (folder.empty()) return nullptr;
      folder = FolderOf(folder);
    }
  };

  std::vector<Violation> found;
  for (const fs::path& source : Sources(root)) {
    const std::string file = Relative(source, root);
    const std::string folder = Relative(source.parent_path(), root);
    const Rule* rule = governing(folder == "." ? std::string() : folder);
    if (!rule) {
      found.push_back({file, 1, "", "", ""});
      continue;
    }
    for (const Include& inc : ProjectIncludes(source, root, projectFolders))
      if (!rule->Allows(inc.target)) found.push_back({file, inc.line, inc.target, rule->readme, rule->line});
  }
  return found;
}

std::string FolderCycle::Describe() const {
  std::ostringstream s;
  s << "folders include each other: " << (steps.empty() ? std::string() : steps.front().from);
  for (const Step& step : steps) s << " -> " << step.to << " (" << step.file << ":" << step.line << ")";
  return s.str();
}

std::vector<FolderCycle> FindFolderCycles(const fs::path& rootIn) {
  const fs::path root = fs::absolute(rootIn).lexically_normal();
  const std::vector<std::string> projectFolders = ProjectFolders(root);

  // The folder graph: an edge for every folder a file includes from, with the first include
  // that made it, so a reported loop names a line to change.
  std::map<std::string, std::map<std::string, FolderCycle::Step>> edges;
  for (const fs::path& source : Sources(root)) {
    const std::string file = Relative(source, root);
    const std::string from = FolderOf(file);
    for (const Include& inc : ProjectIncludes(source, root, projectFolders)) {
      const std::string to = FolderOf(inc.target);
      if (to == from) continue;
      // try_emplace keeps the step already there, so the edge names the first include in sorted
      // file order.
      edges[from].try_emplace(to, FolderCycle::Step{from, to, file, inc.line});
      // Every target becomes a key even if it includes nothing, so the lookups by folder below add
      // no entries and pointers to the steps stay good.
      edges.try_emplace(to);
    }
  }

  // Strongly connected components (Tarjan); a component of two or more folders holds a loop.
  std::map<std::string, int> index, low;
  std::map<std::string, bool> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> components;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack[v] = true;
    for (const auto& [w, step] : edges[v]) {
      if (!index.count(w)) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (onStack[w]) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    // When the two are equal, nothing earlier on the stack is reachable from v, so v and
    // everything above it on the stack form one component.
    if (low[v] != index[v]) return;
    std::vector<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack[w] = false;
      component.push_back(w);
    } while (w != v);
    // A folder alone cannot hold a loop, because includes within one folder were left out of the
    // graph.
    if (component.size() > 1) components.push_back(std::move(component));
  };
  for (const auto& [v, out] : edges)
    if (!index.count(v)) visit(v);

  // One shortest loop per component, from its first folder by name, found breadth first.
  std::vector<FolderCycle> cycles;
  for (std::vector<std::string>& component : components) {
    // The binary search in inside needs this order, and it makes the first name the loop's
    // starting point.
    std::sort(component.begin(), component.end());
    const std::string& start = component.front();
    auto inside = [&](const std::string& f) {
      return std::binary_search(component.begin(), component.end(), f);
    };
    // Holds for each folder the step that first reached it, which is the way back along a shortest
    // path.
    std::map<std::string, const FolderCycle::Step*> reachedBy;
    std::vector<std::string> queue = {start};
    const FolderCycle::Step* closing = nullptr;
    // Counts by index because the queue grows while it is read. Folders come off in order of
    // distance, so the first step back to the start closes a shortest loop.
    for (size_t i = 0; i < queue.size() && !closing; ++i) {
      for (const auto& [w, step] : edges[queue[i]]) {
        if (!inside(w)) continue;
        if (w == start) {
          closing = &step;
          break;
        }
        if (reachedBy.try_emplace(w, &step).second) queue.push_back(w);
      }
    }
    FolderCycle cycle;
    // Rebuilds the loop from its end: for a -> b -> c -> a it begins with c -> a, puts b -> c in
    // front, then a -> b, and stops there because that step leaves the start.
    for (const FolderCycle::Step* step = closing; step;) {
      cycle.steps.insert(cycle.steps.begin(), *step);
      step = step->from == start ? nullptr : reachedBy[step->from];
    }
    cycles.push_back(std::move(cycle));
  }
  return cycles;
}

}  // namespace layering
