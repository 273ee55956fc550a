#pragma once
// A page read by the HTML reader into a fresh document root with the test
// canvas (pictures named "WxH" exist, see model_doc.h), with what the read
// gave back, for tests that look at the model, its layout or its text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "engine/readhtml/readhtml.h"
#include "support/model_doc.h"

namespace quillery::testing {

struct ReadPage {
    explicit ReadPage(std::string_view html, const ReadHandlers& handlers = {});

    ModelDoc doc;
    TNameList names;
    ReadResult result;

    // DumpModel of the root (readhtml_model_dump.h).
    std::string Model() const;
    // The Select-All text at a width.
    std::string Text(int width = 400);
};

// DumpModel of a page read from a buffer.
std::string ReadModel(std::string_view html);

// A row of a table of cases: a page and the model it gives.
struct ModelCase {
    const char* name;
    const char* html;
    const char* model;
};
void PrintTo(const ModelCase& c, std::ostream* os);
// The case's name, for INSTANTIATE_TEST_SUITE_P.
std::string CaseName(const ::testing::TestParamInfo<ModelCase>& tested);

}  // namespace quillery::testing
