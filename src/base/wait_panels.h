#pragma once

namespace tessera {

// Wait panels are shown only while enabled; start-up switches them off.
void EnableWaitPanels(int flag);
bool AreWaitPanelsEnabled();

}  // namespace tessera
