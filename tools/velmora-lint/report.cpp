// Placing findings in script files and printing them.
#include <cstdio>

#include "engine.h"
#include "lint.h"

namespace vm::lint {

std::vector<PlacedFinding> placeFindings(const Engine& e, std::vector<Finding> findings) {
    std::vector<PlacedFinding> out;
    LocationWalker walker(e.script);  // the findings come in script order
    for (Finding& f : findings) {
        ScriptLocation where = walker.advanceTo(f.pos);
        PlacedFinding p;
        if (e.script.numbered) {
            // The walk counts the first byte of a file to the file before
            // (where the error box would name it); a finding names its own file.
            if (where.file < 99 && f.pos > e.script.fileEnd[where.file]) where = ScriptLocation{where.file + 1, 1};
            p.file = scriptFileName(e.gameDir, where.file);
            p.line = where.line;
        } else {
            p.file = e.script.singleFile;
            p.line = walker.lineFeedsBefore() + 1;
        }
        p.severity = f.severity;
        p.message = std::move(f.message);
        out.push_back(std::move(p));
    }
    return out;
}

namespace {

const char* severityName(Severity s) { return s == Severity::Error ? "error" : "warning"; }

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

std::string formatText(const PlacedFinding& f) {
    return f.file + ":" + std::to_string(f.line) + ": " + severityName(f.severity) + ": " + f.message;
}

std::string formatJson(const PlacedFinding& f) {
    return "{\"file\":" + jsonString(f.file) + ",\"line\":" + std::to_string(f.line) +
           ",\"severity\":\"" + severityName(f.severity) + "\",\"message\":" + jsonString(f.message) + "}";
}

}  // namespace vm::lint
