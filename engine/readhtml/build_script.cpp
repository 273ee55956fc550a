// SCRIPT: the text up to "</script>" (any case) goes to the root's script
// handler with the LANGUAGE, or is skipped when nobody handles scripts.
// Inside a script for a handler comments are part of the text.
#include <algorithm>

#include "engine/readhtml/builder.h"

namespace quillery {
namespace {

// Clears the scanner's script mode however the script ends.
class ScriptMode {
public:
    explicit ScriptMode(HtmlScanner& scanner) : scanner_(scanner) { scanner_.InScript = true; }
    ScriptMode(const ScriptMode&) = delete;
    ScriptMode& operator=(const ScriptMode&) = delete;
    ~ScriptMode() { scanner_.InScript = false; }

private:
    HtmlScanner& scanner_;
};

}  // namespace

// Leaves the script end (or the end of the source) as the current symbol.
void THtmlBuilder::ParseScript(DocumentHost& host) {
    if (!host.WantsScripts()) {
        do {
            Scanner.NextScriptSymbol();
        } while (Sym() != Sy::ScriptEnd && Sym() != Sy::Eof);
        return;
    }
    const ScriptMode mode(Scanner);
    const TAttribute* language = Scanner.Attributes.Find(LanguageSy);
    const std::string languageText = language != nullptr ? language->Name : std::string();
    std::string script;
    for (Scanner.NextScriptSymbol(); Sym() != Sy::ScriptEnd && Sym() != Sy::Eof; Scanner.NextScriptSymbol()) {
        script += Scanner.TokenText;
    }
    // The handler takes the script as a zero-terminated block.
    script.resize(std::min(script.size(), script.find('\0')));
    host.Script(languageText, script);
}

}  // namespace quillery
