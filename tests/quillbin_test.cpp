// QUILLBIN.EXE as the build assembles it, and the assembler's refusals: the
// stub Bindery copies out of it must be the leafview program byte for byte.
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

const std::string kBuild = QUILLERY_BUILD_DIR;

TEST(Quillbin, TheSecondStubSignatureStartsTheViewerStub) {
    const std::string quillbin = kBuild + "/QUILLBIN.EXE";
    const std::string leafview = ReadFile(kBuild + "/leafview");
    const std::int64_t stubAt = FindOccurrence(quillbin, StubSignature(), kStubOccurrence);
    ASSERT_GT(stubAt, 0);
    EXPECT_EQ(ReadFile(quillbin).substr(static_cast<std::size_t>(stubAt)), leafview);
    EXPECT_EQ(FindOccurrence(quillbin, StubSignature(), 1), 0);
    EXPECT_EQ(FindOccurrence(quillbin, StubSignature(), 3), -1);
    EXPECT_EQ(leafview.substr(0, kSignatureLength), StubSignature());
}

TEST(Quillbin, TheStubHoldsNoArchiveSignature) {
    EXPECT_EQ(FindOccurrence(kBuild + "/leafview", ArchiveSignature(), kArchiveOccurrence), -1);
}

int RunAssembler(const ScratchFolder& dir, const std::string& head, const std::string& stub) {
    WriteFile(dir / "head", head);
    WriteFile(dir / "stub", stub);
    const std::string command = "'" + kBuild + "/assemble_quillbin' '" + (dir / "head") + "' '" + (dir / "stub") +
                                "' '" + (dir / "out") + "' 2>/dev/null";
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
        int status;
    } cases[] = {
        {"sound programs", sig + body, sig + body, 0},
        {"stub signature inside the first program", sig + body + sig + body, sig + body, 1},
        {"stub signature inside the stub, in another case", sig + body, sig + body + lowered, 1},
        {"archive signature inside the stub", sig + body, sig + body + ArchiveSignature(), 1},
        {"a stub with another header", sig + body, "#!/bin/sh" + body, 1},
    };
    for (const Case& c : cases) {
        ScratchFolder dir;
        EXPECT_EQ(RunAssembler(dir, c.head, c.stub), c.status) << c.what;
        EXPECT_EQ(test::PathExists(dir / "out"), c.status == 0) << c.what;
        EXPECT_FALSE(test::PathExists(dir / "out.part")) << c.what;
    }
}

}  // namespace
}  // namespace quillery
