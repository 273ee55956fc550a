#include "tool/settings/myinifiles.h"
