#include "tool/bindery_app.h"

namespace quillery {

int RunBinderyWindows(int, char**) { return 0; }

}  // namespace quillery
