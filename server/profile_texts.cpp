/*
 * Translates between the profile columns of an account and the keyed texts of the protocol, in
 * both directions. Both functions find a key's position through KeyIndex and choose the field by
 * it; reading tolerates unknown keys, while changing refuses them.
 */
#include "profile_texts.h"

namespace tessera::online {

namespace {

// These positions must follow the order of protocol::kProfileTextKeys.
constexpr std::size_t kProfileIndex = 0;
constexpr std::size_t kLocationIndex = 1;
constexpr std::size_t kTitleIndex = 2;

// The index of the key in protocol::kProfileTextKeys, or none.
std::optional<std::size_t> KeyIndex(const std::string& key) {
    for (std::size_t i = 0; i < protocol::kProfileTextKeys.size(); ++i)
        if (key == protocol::kProfileTextKeys[i]) return i;
    return std::nullopt;
}

}  // namespace

protocol::ProfileTexts ProfileTextsOf(const AccountRecord& account,
                                      const std::vector<protocol::ProfileTextKey>& keys) {
    protocol::ProfileTexts reply;
    reply.name = account.name;
    for (const protocol::ProfileTextKey& key : keys) {
        const std::optional<std::size_t> index = KeyIndex(key.key);
        // The last branch takes any index after the location, so a key added to the protocol's
        // list needs a branch of its own.
        const std::string* const text = !index                     ? nullptr
                                        : *index == kProfileIndex  ? &account.profile
                                        : *index == kLocationIndex ? &account.location
                                                                   : &account.title;
        reply.texts.push_back({key.key, text != nullptr ? *text : std::string()});
    }
    return reply;
}

std::optional<ProfileTextChange> OwnerProfileChange(const std::vector<protocol::ProfileText>& texts) {
    if (texts.empty()) return std::nullopt;
    ProfileTextChange change;
    for (const protocol::ProfileText& text : texts) {
        const std::optional<std::size_t> index = KeyIndex(text.key);
        // One refused text drops the whole change, including the texts accepted before it. If a
        // key comes twice, the later value wins.
        if (!index || *index == kTitleIndex) return std::nullopt;
        (*index == kProfileIndex ? change.profile : change.location) = text.value;
    }
    // A text not named stays unset and is left as it was; an empty value is set and clears the
    // text.
    return change;
}

}  // namespace tessera::online
