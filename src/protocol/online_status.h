#pragma once
// The status codes of the online service's answers: the values the online screens tell apart.
// The table in server/README.md says what each means and which answers carry it.

#include <cstdint>

namespace tessera::protocol {

enum class OnlineStatus : std::uint32_t {
    kFailed = 0,
    kOk = 1,
    kGameNotFound = 2,
    kNotConnected = 5,
    kGameFull = 7,
    kWrongGamePassword = 8,
    kGameStarted = 9,
    kAlreadyInGame = 10,
    kVersionRefused = 11,
    kPending = 12,
    kBadSession = 13,
    kBadRequest = 14,
    kLoginRequired = 16,
    kServerFull = 17,
    kServiceClosed = 19,
    kServiceNotice = 20,
    kCertificateRefused = 21,
    kProtocolError = 22,
    kNoSuchAccount = 23,
    kAccountInUse = 24,
    kTooManyAttempts = 25,
    kWrongPassword = 26,
    kNotInGame = 27,
    kNameTaken = 28,
    kNameTooShort = 29,
    kNameTooLong = 30,
    kPasswordTooShort = 31,
    kPasswordTooLong = 32,
    kNameEqualsPassword = 33,
    kNameBadCharacters = 34,
    kUnavailable = 35,
    kChannelRefused = 36,
    kFlooded = 39,
    kSearchRefused = 40,
    kListEnd = 42,
    kReportRefused = 43,
    kSearchTimedOut = 45,
    kMapPoolChanged = 46,
    kSearchCancelled = 47,
    kGroupRefused = 48,
    kConnectionLost = 52,
};

inline constexpr std::uint32_t StatusCode(const OnlineStatus status) {
    return static_cast<std::uint32_t>(status);
}

}  // namespace tessera::protocol
