// QUILLBIN.EXE as the build assembles it, and the assembler's refusals: the
// stub Bindery copies out of it must be the stripped leafview program byte for
// byte, with its debug information kept beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "shared/ebook_layout.h"
#include "shared/wmiscio.h"
#include "test_support.h"

namespace quillery {
namespace {

using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;

// QUILLERY_BUILD_DIR is supplied at compile time. Every test here reads files the build has
// already produced in that folder.
const std::string kBuild = QUILLERY_BUILD_DIR;

TEST(Quillbin, TheSecondStubSignatureStartsTheViewerStub) {
    const std::string quillbin = kBuild + "/QUILLBIN.EXE";
    const std::string leafview = ReadFile(kBuild + "/leafview.stub");
    // FindOccurrence gives the byte offset of the n-th match: the program itself starts with the
    // signature at offset 0, and no third match exists.
    const std::int64_t stubAt = FindOccurrence(quillbin, StubSignature(), kStubOccurrence);
    ASSERT_GT(stubAt, 0);
    // Everything from stubAt to the end of QUILLBIN.EXE must equal leafview.stub, so nothing may
    // follow the stub.
    EXPECT_EQ(ReadFile(quillbin).substr(static_cast<std::size_t>(stubAt)), leafview);
    EXPECT_EQ(FindOccurrence(quillbin, StubSignature(), 1), 0);
    EXPECT_EQ(FindOccurrence(quillbin, StubSignature(), 3), -1);
    EXPECT_EQ(leafview.substr(0, kSignatureLength), StubSignature());
}

TEST(Quillbin, TheStubHoldsNoArchiveSignature) {
    EXPECT_EQ(FindOccurrence(kBuild + "/leafview.stub", ArchiveSignature(), kArchiveOccurrence), -1);
}

// Section names are plain text in an ELF file's section name table.
TEST(Quillbin, TheStubIsStrippedAndLinksToItsDebugInformation) {
    const std::string stub = ReadFile(kBuild + "/leafview.stub");
    const std::string debug = ReadFile(kBuild + "/leafview.debug");
    // Stripping removes .debug_info and .symtab. The .gnu_debuglink section names leafview.debug,
    // which still holds .debug_info.
    EXPECT_EQ(stub.find(".debug_info"), std::string::npos);
    EXPECT_EQ(stub.find(".symtab"), std::string::npos);
    EXPECT_NE(stub.find(".gnu_debuglink"), std::string::npos);
    EXPECT_NE(stub.find("leafview.debug"), std::string::npos);
    EXPECT_NE(debug.find(".debug_info"), std::string::npos);
    // The stripped stub must come out smaller than the unstripped leafview.
    EXPECT_LT(stub.size(), ReadFile(kBuild + "/leafview").size());
}

// Writes head and stub into dir, runs assemble_quillbin head stub out [limit] through the shell
// with its error output discarded, and returns the exit code. It returns -1 when the process did
// not exit normally. An empty limit leaves the argument off.
int RunAssembler(const ScratchFolder& dir, const std::string& head, const std::string& stub,
                 const std::string& limit = "") {
    WriteFile(dir / "head", head);
    WriteFile(dir / "stub", stub);
    const std::string command = "'" + kBuild + "/assemble_quillbin' '" + (dir / "head") + "' '" + (dir / "stub") +
                                "' '" + (dir / "out") + "' " + limit + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Quillbin, TheAssemblerRefusesMisplacedSignatures) {
    const std::string sig = StubSignature();
    const std::string body(2000, '.');
    const std::string lowered = LowerAscii(sig);
    struct Case {
        const char* what;
        std::string head, stub;
        std::string limit;
        int status;
    } cases[] = {
        {"sound programs", sig + body, sig + body, "", 0},
        {"stub signature inside the first program", sig + body + sig + body, sig + body, "", 1},
        {"stub signature inside the stub, in another case", sig + body, sig + body + lowered, "", 1},
        {"archive signature inside the stub", sig + body, sig + body + ArchiveSignature(), "", 1},
        {"a stub with another header", sig + body, "#!/bin/sh" + body, "", 1},
        {"a stub within the size limit", sig + body, sig + body, std::to_string(sig.size() + body.size()), 0},
        {"a stub over the size limit", sig + body, sig + body, std::to_string(sig.size() + body.size() - 1), 1},
        {"no size limit", sig + body, sig + body, "0", 0},
    };
    for (const Case& c : cases) {
        // A fresh folder per case keeps one case's out file from answering for the next.
        ScratchFolder dir;
        EXPECT_EQ(RunAssembler(dir, c.head, c.stub, c.limit), c.status) << c.what;
        // A refusal leaves no out file, and no case leaves out.part behind.
        EXPECT_EQ(test::PathExists(dir / "out"), c.status == 0) << c.what;
        EXPECT_FALSE(test::PathExists(dir / "out.part")) << c.what;
    }
}

}  // namespace
}  // namespace quillery
