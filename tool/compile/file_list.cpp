#include "tool/compile/file_list.h"
