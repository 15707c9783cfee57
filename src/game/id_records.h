#pragma once
// Lists of records named by ids that their keeper gives out in turn (the quests, the script
// dialogs): lookups by id, and the check a load makes of every id it reads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace tessera {

// A text as a record keeps it: cut at its first zero byte and at limit bytes.
inline std::string BoundedText(const std::string& text, const std::size_t limit) {
    return text.substr(0, std::min(text.find('\0'), limit));
}

template <typename List>
auto FindRecordById(List& list, const std::uint32_t id) {
    const auto found =
        std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.id == id; });
    return found != list.end() ? &*found : nullptr;
}

template <typename List>
bool EraseRecordById(List& list, const std::uint32_t id) {
    const auto found =
        std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.id == id; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

// The ids a load has read: each must be given (not 0), below the next id the keeper would give,
// and given once.
class RecordIdCheck {
  public:
    explicit RecordIdCheck(const std::uint32_t nextId) : next_(nextId != 0 ? nextId : ~0u) {}
    template <typename Io>
    void Check(Io& io, const std::uint32_t id) {
        io.Require(id != 0 && id < next_ && seen_.insert(id).second);
    }

  private:
    std::uint32_t next_;
    std::set<std::uint32_t> seen_;
};

// The next id of a keeper's counter; 0 once the counter has run out (four thousand million ids
// outlast any game), after which nothing more is made.
inline std::uint32_t TakeRecordId(std::uint32_t& nextId) {
    return nextId != 0 ? nextId++ : 0;
}

}  // namespace tessera
