#include "entry/session_unit_queries.h"

#include "net/net_session.h"
#include "sim/units/events/unit_interface_queries.h"

namespace tessera {
namespace {

// A replay plays while the session's active record is the replay record; the other questions
// keep the answers of a game without an interface.
class SessionUnitQueries final : public UnitInterfaceQueries {
  public:
    bool IsReplayPlaying() const override { return NetIsReplayRecordActive(); }
};

SessionUnitQueries gSessionUnitQueries;

}  // namespace

UnitInterfaceQueries& SessionUnitQueryAnswers() {
    return gSessionUnitQueries;
}

}  // namespace tessera
