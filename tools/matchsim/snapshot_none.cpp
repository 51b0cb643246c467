// matchsim without a renderer (the headless build): `snapshot` says it is not available.
#include "tools/matchsim/scenario.h"

namespace matchsim {

SnapshotFn buildSnapshot() { return nullptr; }

}  // namespace matchsim
