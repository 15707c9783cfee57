#pragma once

namespace tessera {

// Runs the whole life cycle. The result is the process exit status (platform::app::ExitStatus):
// 0 after a normal run and when another instance runs, non-zero when the start failed.
int GameMain(void* hostValue);
// Hands the support library its base path: the framework's base directory (after the
// application registered) with the fixed sub-path.
void SetSupportBasePath();

}  // namespace tessera
