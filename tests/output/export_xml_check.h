// A strict check that a text is well-formed XML, enough for the export's SVG: one root element,
// matched tags, quoted and distinct attributes, and only the predefined or numeric entity references.
#pragma once

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace floodrun::testing_xml {

// Empty when the text is well-formed, else what is wrong and where.
inline std::string xmlProblem(std::string_view text) {
    size_t i = 0;
    std::vector<std::string> open;
    bool rootSeen = false;
    // The lambda reads i by reference, so the reported offset is where the cursor stands when the
    // fault is returned: the start of a bad end tag, but the place after the name for an attribute
    // without a value.
    auto at = [&](std::string why) { return why + " at offset " + std::to_string(i); };
    auto nameChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
    };
    auto checkText = [&](std::string_view t) -> std::string {
        // Returns a bare reason, and the callers add the offset of the whole run through at().
        for (size_t k = 0; k < t.size(); ++k) {
            if (t[k] == '<') return "'<' in text or attribute";
            if (t[k] != '&') continue;
            size_t end = t.find(';', k);
            if (end == std::string_view::npos) return "unterminated entity";
            std::string_view name = t.substr(k + 1, end - k - 1);
            if (name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos" &&
                !(name.size() > 1 && name[0] == '#'))
                return "unknown entity &" + std::string(name) + ";";
            // Jumping to the semicolon keeps the entity's name from being scanned again as plain
            // text.
            k = end;
        }
        return "";
    };
    // A declaration is accepted only at offset 0. Later on, "<?" falls through to the start tag
    // branch and fails there for want of a name, as '?' is not a name character.
    if (text.substr(0, 5) == "<?xml") {
        i = text.find("?>");
        // The cursor is already npos here, so no offset is given.
        if (i == std::string_view::npos) return "unterminated declaration";
        i += 2;
    }
    while (i < text.size()) {
        if (text[i] != '<') {
            size_t next = text.find('<', i);
            // The run ends before the next '<' or at the end of the text, so the branches below
            // meet only markup.
            std::string_view t = text.substr(i, next == std::string_view::npos ? text.size() - i : next - i);
            if (open.empty() && t.find_first_not_of(" \t\r\n") != std::string_view::npos)
                return at("text outside the root element");
            if (std::string p = checkText(t); !p.empty()) return at(p);
            i += t.size();
            continue;
        }
        // Comments must be recognised before start tags, because '!' cannot begin a name here.
        if (text.substr(i, 4) == "<!--") {
            size_t end = text.find("-->", i);
            if (end == std::string_view::npos) return at("unterminated comment");
            i = end + 3;
            continue;
        }
        if (text.substr(i, 2) == "</") {
            size_t end = text.find('>', i);
            if (end == std::string_view::npos) return at("unterminated end tag");
            std::string name(text.substr(i + 2, end - i - 2));
            // Only the innermost open element may be closed: in <a><b></a> the back of the stack
            // is b, so </a> is reported.
            if (open.empty() || open.back() != name) return at("end tag </" + name + "> does not match");
            open.pop_back();
            i = end + 1;
            continue;
        }
        ++i;
        size_t start = i;
        while (i < text.size() && nameChar(text[i])) ++i;
        std::string name(text.substr(start, i - start));
        if (name.empty()) return at("element without a name");
        // An empty stack means that this element is a root. The flag is set before the tag ends,
        // so a self-closed root counts too.
        if (open.empty()) {
            if (rootSeen) return at("a second root element");
            rootSeen = true;
        }
        // Made afresh for each start tag, so different elements may use the same attribute name.
        std::set<std::string> attributes;
        for (;;) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i >= text.size()) return at("unterminated tag");
            if (text[i] == '>') {
                // Only this form waits for an end tag; "/>" leaves the stack as it was.
                open.push_back(name);
                ++i;
                break;
            }
            if (text.substr(i, 2) == "/>") {
                i += 2;
                break;
            }
            start = i;
            while (i < text.size() && nameChar(text[i])) ++i;
            std::string attribute(text.substr(start, i - start));
            if (attribute.empty()) return at("bad attribute in <" + name + ">");
            if (!attributes.insert(attribute).second) return at("attribute '" + attribute + "' twice");
            if (i >= text.size() || text[i] != '=') return at("attribute without a value");
            ++i;
            if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return at("unquoted attribute");
            // The value runs to the same quote character, so the other kind may stand inside it.
            const char quote = text[i++];
            size_t end = text.find(quote, i);
            if (end == std::string_view::npos) return at("unterminated attribute");
            if (std::string p = checkText(text.substr(i, end - i)); !p.empty()) return at(p);
            i = end + 1;
        }
    }
    // Empty or blank text also ends here, as neither gives a fault in the loop.
    if (!rootSeen) return "no root element";
    if (!open.empty()) return "element <" + open.back() + "> is not closed";
    return "";
}

}  // namespace floodrun::testing_xml
