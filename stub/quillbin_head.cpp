// The first program of QUILLBIN.EXE.  Bindery copies the viewer stub that
// follows this program out of QUILLBIN.EXE into every e-book; run on its own,
// the file only says what it is.
#include <cstdio>

int main() {
    std::puts("QUILLBIN.EXE holds the Leafview viewer stub that Bindery copies into every e-book.\n"
              "Place it beside bindery; it is not meant to be run.");
    return 0;
}
