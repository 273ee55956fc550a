#include "viewer/main_window.h"
