// Bindery, the authoring tool.  Its window and the compile are still to come;
// for now it answers --help and --version.
#include <cstring>
#include <iostream>

namespace {

constexpr const char* kVersion = "0.1.0";

void PrintUsage(std::ostream& out) {
    out << "Usage: bindery [--help] [--version]\n"
           "Bindery packs a folder of HTML pages and images into one self-contained e-book.\n"
           "The authoring window and the compile are not available in this build yet.\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "bindery (Quillery) " << kVersion << '\n';
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(std::cout);
        return 0;
    }
    PrintUsage(std::cerr);
    return 2;
}
