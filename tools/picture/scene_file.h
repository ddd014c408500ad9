// Reads the text files that describe the picture: one command a line, a kind
// followed by key=value words; an indented line continues the command above
// (a value ending in a comma goes on with its first word), and # starts a
// comment.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velokin {

// One command with its values. Reading a value marks its key as used, so a
// misspelt key shows up as an unused one instead of being silently ignored.
class SceneCommand {
 public:
  SceneCommand(std::string origin, std::string kind, std::vector<std::string> words,
               std::map<std::string, std::string> values);

  const std::string& Kind() const { return kind_; }
  // Words before the first key=value, e.g. a ramp's index and name.
  const std::vector<std::string>& Words() const { return words_; }

  bool Has(const std::string& key) const;
  double Number(const std::string& key) const;
  double NumberOr(const std::string& key, double fallback) const;
  // A comma-separated list; count 0 accepts any length.
  std::vector<double> Numbers(const std::string& key, size_t count = 0) const;
  std::string Text(const std::string& key) const;

  // Throws naming the first key that no painter read.
  void CheckAllUsed() const;
  // An error that names the file and line of this command.
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  const std::string& Raw(const std::string& key) const;

  std::string origin_;  // "file:line"
  std::string kind_;
  std::vector<std::string> words_;
  std::map<std::string, std::string> values_;
  mutable std::set<std::string> used_;
};

// Parses a whole file; throws std::runtime_error with file and line on a fault.
std::vector<SceneCommand> ReadSceneFile(const std::string& path);

double ParseNumber(const std::string& text, const std::string& origin);

}  // namespace velokin
