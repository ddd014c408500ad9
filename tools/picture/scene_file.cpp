// The scene files are meant to be edited by hand, so every fault names its
// file and line and nothing is guessed: a bad number or a stray key stops the
// build.
#include "tools/picture/scene_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velokin {

SceneCommand::SceneCommand(std::string origin, std::string kind, std::vector<std::string> words,
                           std::map<std::string, std::string> values)
    : origin_(std::move(origin)), kind_(std::move(kind)), words_(std::move(words)), values_(std::move(values)) {}

bool SceneCommand::Has(const std::string& key) const { return values_.count(key) != 0; }

// The readers Number, Numbers and Text all come through here, so this is the one place where a key
// is marked as used. Has does not mark it.
const std::string& SceneCommand::Raw(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    Fail("missing " + key + "=");
  }
  used_.insert(key);
  return found->second;
}

double SceneCommand::Number(const std::string& key) const { return ParseNumber(Raw(key), origin_ + ": " + key); }

double SceneCommand::NumberOr(const std::string& key, double fallback) const {
  return Has(key) ? Number(key) : fallback;
}

// An empty item between two commas fails in ParseNumber, while a comma at the very end adds no
// item.
std::vector<double> SceneCommand::Numbers(const std::string& key, size_t count) const {
  std::vector<double> numbers;
  std::stringstream list(Raw(key));
  std::string item;
  while (std::getline(list, item, ',')) {
    numbers.push_back(ParseNumber(item, origin_ + ": " + key));
  }
  if (count != 0 && numbers.size() != count) {
    Fail(key + " needs " + std::to_string(count) + " numbers");
  }
  return numbers;
}

std::string SceneCommand::Text(const std::string& key) const { return Raw(key); }

// Makes sense only after the painter has read its values; before that, every key given would count
// as unknown.
void SceneCommand::CheckAllUsed() const {
  for (const auto& entry : values_) {
    if (used_.count(entry.first) == 0) {
      Fail("unknown key " + entry.first + " for " + kind_);
    }
  }
}

void SceneCommand::Fail(const std::string& message) const { throw std::runtime_error(origin_ + ": " + message); }

// std::stod stops quietly at the first character it cannot use, so "12px" would pass as 12.
// Comparing end with the text length rejects that, and a throw from std::stod is folded into the
// same error by resetting end.
double ParseNumber(const std::string& text, const std::string& origin) {
  size_t end = 0;
  double value = 0;
  try {
    value = std::stod(text, &end);
  } catch (const std::exception&) {
    end = 0;
  }
  if (end == 0 || end != text.size()) {
    throw std::runtime_error(origin + ": not a number: '" + text + "'");
  }
  return value;
}

namespace {

// A command still being collected, since indented lines may add to it. Its tokens are empty only
// before the first command.
struct PendingCommand {
  std::string origin;
  std::vector<std::string> tokens;
};

// Needs at least one token, the kind. Plain words must come before the first key=value word.
SceneCommand MakeCommand(const PendingCommand& pending) {
  std::vector<std::string> words;
  std::map<std::string, std::string> values;
  for (size_t i = 1; i < pending.tokens.size(); ++i) {
    const std::string& token = pending.tokens[i];
    // Splits at the first equals sign, so a value may itself contain one.
    const size_t equals = token.find('=');
    if (equals == std::string::npos) {
      if (!values.empty()) {
        throw std::runtime_error(pending.origin + ": '" + token + "' after key=value words");
      }
      words.push_back(token);
    } else if (!values.emplace(token.substr(0, equals), token.substr(equals + 1)).second) {
      throw std::runtime_error(pending.origin + ": " + token.substr(0, equals) + " given twice");
    }
  }
  return SceneCommand(pending.origin, pending.tokens[0], words, values);
}

}  // namespace

std::vector<SceneCommand> ReadSceneFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    throw std::runtime_error(path + ": cannot open");
  }
  std::vector<SceneCommand> commands;
  PendingCommand pending;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) {
      line.erase(hash);
    }
    std::stringstream words(line);
    std::vector<std::string> tokens;
    for (std::string token; words >> token;) {
      tokens.push_back(token);
    }
    // Blank and comment-only lines do not end a command; an indented line after them still
    // continues it.
    if (tokens.empty()) {
      continue;
    }
    const bool continues = line[0] == ' ' || line[0] == '\t';
    if (continues) {
      if (pending.tokens.empty()) {
        throw std::runtime_error(path + ":" + std::to_string(number) + ": indented line without a command");
      }
      // A list that ends in a comma goes on with the first word of the next line.
      size_t next = 0;
      // For example, "points=1,2," followed by an indented "3,4 seed=5" becomes "points=1,2,3,4"
      // and "seed=5".
      if (pending.tokens.back().back() == ',') {
        pending.tokens.back() += tokens[next++];
      }
      pending.tokens.insert(pending.tokens.end(), tokens.begin() + static_cast<std::ptrdiff_t>(next), tokens.end());
      continue;
    }
    // Only the next unindented line shows that the previous command is complete.
    if (!pending.tokens.empty()) {
      commands.push_back(MakeCommand(pending));
    }
    // The origin stays that of the command's first line, so a fault in a continued line is
    // reported there.
    pending = PendingCommand{path + ":" + std::to_string(number), tokens};
  }
  // No further line follows to complete the last command, so it is added here.
  if (!pending.tokens.empty()) {
    commands.push_back(MakeCommand(pending));
  }
  return commands;
}

}  // namespace velokin
