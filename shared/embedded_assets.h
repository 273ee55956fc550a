#pragma once
// Files built into the programs (the tool bar's button pictures and the corner
// logo), looked up by bare file name such as "button-back.png" or
// "rhcorner.gif".  The bytes are generated into the `quillery_assets` library
// by cmake/EmbedAssets.cmake from the files under assets/; link that library
// to use these functions.
#include <span>
#include <string_view>

namespace quillery {

// The file's bytes, exactly as they are on disk; an empty view when no file
// of that name is built in (names are compared exactly, case included).
// The bytes live for the whole run of the program.
std::string_view FindAsset(std::string_view name);

// The names of every built-in file, in the order they were listed.
std::span<const std::string_view> EmbeddedAssetNames();

}  // namespace quillery
