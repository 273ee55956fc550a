// Build step: writes QUILLBIN.EXE as the first program followed by the
// leafview stub, after checking what Bindery and the e-books rely on:
//  - both programs start with the stub signature;
//  - the signature stands nowhere else in either program (in any letter case,
//    as the occurrence search sees it), so occurrence 2 is the stub;
//  - the stub holds no archive signature, so an e-book's archive is the first
//    occurrence;
//  - the stub is no larger than the limit given (0: no limit), since every
//    e-book carries it and searches past it for its archive at start-up.
// Any failure stops the build with a message and writes nothing.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/ebook_layout.h"
#include "shared/wmiscio.h"

namespace {

using quillery::LowerAscii;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every offset where the pattern matches, ignoring the case of A-Z.
std::vector<std::size_t> AllMatches(const std::string& bytes, const std::string& pattern) {
    const std::string haystack = LowerAscii(bytes);
    const std::string needle = LowerAscii(pattern);
    std::vector<std::size_t> found;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        found.push_back(at);
    return found;
}

void Require(bool condition, const std::string& message) {
    if (!condition) throw std::runtime_error(message);
}

void CheckProgram(const std::string& name, const std::string& bytes) {
    const std::vector<std::size_t> stub = AllMatches(bytes, quillery::StubSignature());
    Require(!stub.empty() && stub.front() == 0, name + " does not start with the stub signature");
    Require(stub.size() == 1, name + " holds the stub signature again at offset " +
                                  std::to_string(stub.size() > 1 ? stub[1] : 0));
    const std::vector<std::size_t> archive = AllMatches(bytes, quillery::ArchiveSignature());
    Require(archive.empty(), name + " holds the archive signature at offset " +
                                 std::to_string(archive.empty() ? 0 : archive.front()));
}

void CheckSize(const std::string& name, const std::string& bytes, unsigned long long limit) {
    Require(limit == 0 || bytes.size() <= limit, name + " is " + std::to_string(bytes.size()) +
                                                     " bytes, more than the stub may be (" +
                                                     std::to_string(limit) + ")");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: assemble_quillbin FIRST-PROGRAM STUB OUTPUT [MAX-STUB-BYTES]\n";
        return 2;
    }
    const std::string output = argv[3];
    try {
        const std::string head = ReadWhole(argv[1]);
        const std::string stub = ReadWhole(argv[2]);
        CheckProgram(argv[1], head);
        CheckProgram(argv[2], stub);
        if (argc == 5) CheckSize(argv[2], stub, std::stoull(argv[4]));
        const std::string partial = output + ".part";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << head << stub;
            Require(static_cast<bool>(out.flush()), "cannot write " + partial);
        }
        const std::int64_t found = quillery::FindOccurrence(partial, quillery::StubSignature(),
                                                            quillery::kStubOccurrence);
        Require(found == static_cast<std::int64_t>(head.size()),
                "the occurrence search does not find the stub at offset " + std::to_string(head.size()));
        ::chmod(partial.c_str(), 0755);
        Require(std::rename(partial.c_str(), output.c_str()) == 0, "cannot rename " + partial);
    } catch (const std::exception& error) {
        std::cerr << "assemble_quillbin: " << error.what() << '\n';
        std::remove((output + ".part").c_str());
        return 1;
    }
    return 0;
}
