#include "OstrinVitals/Activity/AgentFinder.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <mutex>
#include <set>

namespace ostrin::vitals::AgentFinder {
namespace {

constexpr std::size_t cacheLimit = 20000;

struct Cached {
  const Known* agent = nullptr;
};

// What each program path, or each runtime process, was recognised as.
struct RecognitionCache {
  std::mutex lock;
  std::map<std::string, Cached, std::less<>> known;
};

RecognitionCache& recognitionCache() {
  static RecognitionCache cache;
  return cache;
}

std::string_view lastComponent(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool containsAny(std::string_view text, const std::vector<std::string>& fragments) {
  return std::any_of(fragments.begin(), fragments.end(),
                     [&](const std::string& fragment) { return text.find(fragment) != std::string_view::npos; });
}

bool equalsAny(std::string_view text, const std::vector<std::string>& names) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

std::string_view baseNameOf(std::string_view name, const std::optional<std::string>& path) {
  return path ? lastComponent(*path) : name;
}

// "<pid>-<start>" for a runtime process, whose arguments may change with a
// new process under the same pid; else the program path, or the name.
std::string cacheKey(const ProcessRow& row, bool runtime) {
  if (!runtime) return row.path.value_or(row.name);
  double seconds = 0;
  if (row.started) seconds = std::chrono::duration<double>(row.started->time_since_epoch()).count();
  return std::to_string(row.pid) + "-" + std::to_string(seconds);
}

}  // namespace

const std::vector<Known>& known() {
  static const std::vector<Known> table{
      {"claude-code", "Claude Code",
       "Anthropic's coding agent, in the terminal or an editor. It reads and edits code and runs commands.", {},
       {"claude"}, {"claude-code", "/.claude/local/"}, {"@anthropic-ai/claude-code", "claude-code/cli"}},
      {"claude", "Claude", "Anthropic's Claude app.", {"/Claude.app/"}, {}, {}, {}},
      {"codex", "Codex", "OpenAI's coding agent. It reads and edits code and runs commands.", {}, {"codex"},
       {"/.codex/", "codex-cli"}, {"@openai/codex"}},
      {"chatgpt", "ChatGPT", "OpenAI's ChatGPT app.", {"/ChatGPT.app/"}, {}, {}, {}},
      {"cursor", "Cursor", "An AI code editor, with agents that edit code and run commands.", {"/Cursor.app/"}, {}, {},
       {}},
      {"windsurf", "Windsurf", "An AI code editor with an agent built in.", {"/Windsurf.app/"}, {}, {}, {}},
      {"copilot", "GitHub Copilot",
       "GitHub's AI pair programmer: its language server and agent runtime, inside an editor.", {},
       {"copilot-language-server", "copilot-runtime", "copilot-agent", "copilot"}, {"@github/copilot"}, {}},
      {"gemini", "Gemini CLI", "Google's coding agent for the terminal.", {}, {"gemini"}, {}, {"@google/gemini-cli"}},
      {"aider", "aider", "An AI pair programmer for the terminal.", {}, {"aider"}, {}, {"/aider", "aider.main"}},
      {"opencode", "opencode", "An open-source coding agent for the terminal.", {}, {"opencode"}, {}, {}},
      {"amp", "Amp", "Sourcegraph's coding agent.", {}, {"amp"}, {}, {"@sourcegraph/amp"}},
      {"goose", "Goose", "Block's open-source agent.", {"/Goose.app/"}, {"goose", "goosed"}, {}, {}},
      {"ollama", "Ollama", "Runs AI models on this Mac. Models it has loaded hold memory until they unload.",
       {"/Ollama.app/"}, {"ollama"}, {}, {}},
      {"lmstudio", "LM Studio", "Runs AI models on this Mac.", {"/LM Studio.app/"}, {"lms", "llmworker"}, {}, {}},
      {"llamacpp", "llama.cpp", "Runs AI models on this Mac from the command line.", {},
       {"llama-server", "llama-cli", "llama-run", "llamafile"}, {}, {}},
      {"jan", "Jan", "Runs AI models on this Mac.", {"/Jan.app/"}, {}, {}, {}},
      {"msty", "Msty", "Runs AI models on this Mac and chats with online ones.", {"/Msty.app/"}, {}, {}, {}},
      {"openai-cli", "OpenAI CLI", "OpenAI's command-line tool.", {}, {"openai"}, {}, {}},
      {"anthropic-cli", "Anthropic CLI", "Anthropic's command-line tool.", {}, {"anthropic"}, {}, {}},
  };
  return table;
}

bool isRuntime(std::string_view baseName) {
  static constexpr std::array<std::string_view, 10> runtimes{"node",    "bun",    "deno", "python", "python3",
                                                             "Python", "perl",   "sh",   "bash",   "zsh"};
  return std::any_of(runtimes.begin(), runtimes.end(),
                     [&](std::string_view runtime) { return baseName.starts_with(runtime); });
}

const Known* match(std::string_view name, const std::optional<std::string>& path,
                   const std::optional<std::vector<std::string>>& arguments) {
  const auto base = baseNameOf(name, path);
  const bool runtime = isRuntime(base);
  for (const auto& agent : known()) {
    if (path && containsAny(*path, agent.apps)) return &agent;
    if (equalsAny(base, agent.executables)) return &agent;
    if (path && containsAny(*path, agent.paths)) return &agent;
    if (!arguments || !runtime || arguments->size() < 2) continue;
    const bool named = std::any_of(arguments->begin() + 1, arguments->end(),
                                   [&](const std::string& argument) { return containsAny(argument, agent.arguments); });
    if (named) return &agent;
    const auto script = std::find_if(arguments->begin() + 1, arguments->end(),
                                     [](const std::string& argument) { return !argument.starts_with("-"); });
    if (script != arguments->end() && equalsAny(lastComponent(*script), agent.executables)) return &agent;
  }
  return nullptr;
}

std::optional<std::vector<std::string>> parseArguments(std::string_view cmdline) {
  if (cmdline.empty()) return std::nullopt;
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < cmdline.size()) {
    auto end = cmdline.find('\0', start);
    if (end == std::string_view::npos) end = cmdline.size();
    arguments.emplace_back(cmdline.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

AgentsReading reading(const std::vector<ProcessRow>& rows, std::int64_t processors, std::uint64_t physicalMemory,
                      const ArgumentsReader& arguments) {
  std::map<std::int32_t, std::size_t> byPid;
  std::map<std::int32_t, std::vector<std::int32_t>> children;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    byPid.emplace(rows[i].pid, i);
    if (rows[i].parent) children[*rows[i].parent].push_back(rows[i].pid);
  }

  auto& cache = recognitionCache();
  std::map<std::int32_t, const Known*> recognised;
  for (const auto& row : rows) {
    const bool runtime = isRuntime(baseNameOf(row.name, row.path));
    const std::string key = cacheKey(row, runtime);
    std::optional<Cached> hit;
    {
      const std::lock_guard held(cache.lock);
      if (const auto found = cache.known.find(key); found != cache.known.end()) hit = found->second;
    }
    if (!hit) {
      // Read outside the lock; the arguments go no further than this match.
      const auto agent = match(row.name, row.path, runtime && arguments ? arguments(row.pid) : std::nullopt);
      hit = Cached{agent};
      const std::lock_guard held(cache.lock);
      if (cache.known.size() > cacheLimit) cache.known.clear();
      cache.known.insert_or_assign(key, *hit);
    }
    if (hit->agent) recognised.emplace(row.pid, hit->agent);
  }

  // A recognised process is a root unless an ancestor is the same agent.
  std::set<std::int32_t> roots;
  for (const auto& [pid, agent] : recognised) {
    bool nested = false;
    std::set<std::int32_t> visited{pid};
    auto parent = rows[byPid.at(pid)].parent;
    while (parent && *parent > 1 && visited.insert(*parent).second) {
      const auto found = byPid.find(*parent);
      if (found == byPid.end()) break;
      if (const auto same = recognised.find(*parent); same != recognised.end() && same->second->id == agent->id) {
        nested = true;
        break;
      }
      parent = rows[found->second].parent;
    }
    if (!nested) roots.insert(pid);
  }

  std::map<std::string, std::vector<AgentSession>> sessionsOf;
  std::set<std::int32_t> gathered;
  for (const auto root : roots) {
    if (gathered.contains(root)) continue;
    AgentSession session;
    std::vector<std::int32_t> stack{root};
    while (!stack.empty()) {
      const auto pid = stack.back();
      stack.pop_back();
      if ((pid != root && roots.contains(pid)) || !gathered.insert(pid).second) continue;
      if (const auto found = byPid.find(pid); found != byPid.end()) session.processes.push_back(rows[found->second]);
      if (const auto under = children.find(pid); under != children.end()) {
        stack.insert(stack.end(), under->second.begin(), under->second.end());
      }
    }
    session.root = rows[byPid.at(root)];
    sessionsOf[recognised.at(root)->id].push_back(std::move(session));
  }

  std::vector<RunningAgent> agents;
  for (const auto& entry : known()) {
    const auto found = sessionsOf.find(entry.id);
    if (found == sessionsOf.end()) continue;
    RunningAgent agent{entry.id, entry.name, entry.about, std::nullopt, std::move(found->second)};
    for (const auto& session : agent.sessions) {
      const auto& path = session.root.path;
      if (!path) continue;
      if (const auto at = path->find(".app/"); at != std::string::npos) {
        agent.appPath = path->substr(0, at + 4);
        break;
      }
    }
    std::stable_sort(agent.sessions.begin(), agent.sessions.end(),
                     [](const AgentSession& a, const AgentSession& b) { return a.cpuPercent() > b.cpuPercent(); });
    agents.push_back(std::move(agent));
  }
  std::stable_sort(agents.begin(), agents.end(),
                   [](const RunningAgent& a, const RunningAgent& b) { return a.cpuPercent() > b.cpuPercent(); });

  double cpu = 0;
  std::uint64_t memory = 0;
  std::optional<double> watts;
  for (const auto& agent : agents) {
    cpu += agent.cpuPercent();
    memory += agent.memoryBytes();
    if (const auto power = agent.watts()) watts = watts.value_or(0) + *power;
  }
  const double cores = static_cast<double>(processors < 2 ? 1 : processors);
  const double processorShare = std::min(1.0, cpu / (100.0 * cores));
  const double memoryShare =
      physicalMemory == 0 ? 0 : static_cast<double>(memory) / static_cast<double>(physicalMemory);
  return AgentsReading::make(std::move(agents), processorShare, memory, memoryShare, watts);
}

}  // namespace ostrin::vitals::AgentFinder
