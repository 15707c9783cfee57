#pragma once
// The messages of one model load: the reader, the builders and nested loads add to it; Flush
// writes them to the message log.
#include <string>
#include <utility>
#include <vector>

namespace tessera {

class ModelLoadLog {
  public:
    void Add(int level, std::string text) { messages_.emplace_back(level, std::move(text)); }
    // Passes another log's messages on after a warning that names what they belong to.
    void AddNested(const std::string& what, const ModelLoadLog& nested);
    bool Empty() const { return messages_.empty(); }
    const std::vector<std::pair<int, std::string>>& Messages() const { return messages_; }
    // Writes the messages to the message log and forgets them.
    void Flush();

  private:
    std::vector<std::pair<int, std::string>> messages_;
};

}  // namespace tessera
