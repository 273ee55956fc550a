/*
 * Builds a ReadPage by reading HTML through ReadHtmlBuffer into a fresh document root, then gives
 * that root back as a model dump or as text laid out at a width.
 */
#include "support/readhtml_page.h"

#include "engine/htmlsubs/text_dump.h"
#include "support/readhtml_model_dump.h"

namespace quillery::testing {

// doc and names are declared before result, so they already exist when the read fills them.
ReadPage::ReadPage(std::string_view html, const ReadHandlers& handlers)
    : result(ReadHtmlBuffer(doc.root, names, html, handlers)) {}

std::string ReadPage::Model() const { return DumpModel(doc.root); }

std::string ReadPage::Text(int width) { return DocumentText(doc.root, doc.canvas.Measurer(), width); }

std::string ReadModel(std::string_view html) { return ReadPage(html).Model(); }

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const ::testing::TestParamInfo<ModelCase>& tested) { return tested.param.name; }

}  // namespace quillery::testing
