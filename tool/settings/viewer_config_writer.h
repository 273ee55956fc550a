#pragma once
// Writes the viewer's keys (the sections Security, Window, Buttons, Menu, Logo
// and HTML, every key in the viewer's order) through the settings file unit.
// Bindery uses it for LEAFSET.CFG and for the same keys of QUILLERY.INI.
#include "shared/viewer_config.h"
#include "tool/settings/myinifiles.h"

namespace quillery {

// Password and contact address are written enciphered.  The Exit button's
// flag is never written (the viewer always defaults it to shown).
void WriteViewerConfig(MyIniFile& ini, const ViewerConfig& config);

}  // namespace quillery
