// XML property lists: reading into PlistValue trees and writing them back.
//
// Reading: pugixml builds the document (its parser does not recurse on element nesting); the
// value tree is then built recursively with a depth cap, so a hostile file cannot exhaust the
// stack. Anything that is not a well-formed property list (an unknown element, a dict key
// without a value, a number that does not parse, a bad <data> payload) makes the whole parse
// fail: the caller gets nullopt, never a partial tree. <data> payloads are decoded into string
// values holding the raw bytes; <date> is kept as its text.
//
// Writing: the text is built directly. Strings that XML text can carry exactly (valid UTF-8
// without control characters other than tab, line feed and carriage return) are written as
// <string> with the five special characters and the carriage return escaped (the reader's
// end-of-line normalisation would otherwise turn a raw CR into LF). Any other string is written
// as <data> (Base64), so every byte sequence, NUL bytes included, survives a round trip.
#include "engine/platform/Plist.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// The outermost value is read at depth 1 and each container adds one for its children, so a value
// at level 256 is still accepted and one at level 257 fails the parse.
constexpr int kMaxDepth = 256;
// Seventeen significant digits identify any finite IEEE double exactly, so formatReal has an exact
// text by its last round at the latest.
constexpr int kMaxRealDigits = 17;
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr const char* kFooter = "</plist>\n";

// Accessors return references, so they need objects that outlive the call when there is nothing to
// refer to; these three stand in for a missing dict, array or value.
const PlistValue::Dict kEmptyDict;
const PlistValue::Array kEmptyArray;
const PlistValue kNullValue;

// Finds the shortest text that reads back as the same double by trying one more digit each round:
// 0.1 stops at once with "0.1", while 1234.5 needs five digits because "1234" or "1235" would read
// back differently. The spellings for NaN and the infinities are ones strtod accepts, so readValue
// can load them again.
std::string formatReal(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
    char buffer[64];
    for (int digits = 1; digits <= kMaxRealDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

// Drops the fraction (-3.9 gives -3) and clamps what does not fit, since casting an out-of-range
// double to an integer is undefined behaviour.
std::int64_t truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The largest int64, 2^63 - 1, has no exact double, so the test is against 2^63 itself and
    // includes equality. The lower limit -2^63 is exact and valid, hence the strict comparison on
    // the next line.
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

/// Decodes Base64 with white space allowed anywhere (as property list writers wrap lines).
std::optional<std::string> decodeData(const std::string& text) {
    // White space is removed first, so the decoder sees one unbroken run of digits however the
    // payload was wrapped or indented.
    std::string digits;
    for (char c : text)
        if (!isSpace(c)) digits += c;
    std::vector<unsigned char> bytes;
    if (!base64Decode(digits, bytes)) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

/// `bytes` as Base64.
std::string encodeData(const std::string& bytes) {
    return base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

/// True when `text` is valid UTF-8 made only of characters XML 1.0 allows in text.
bool isXmlText(const std::string& text) {
    // Walks one character at a time. For the bytes E2 82 AC the lead gives length 3 and the bits
    // 0x2; the two continuation bytes extend that to 0x82 and then 0x20AC, the euro sign, and i
    // moves on by 3.
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
            ++i;
            continue;
        }
        int length;
        unsigned codePoint;
        // Leads C0 and C1 could only begin overlong forms and F5 upwards would exceed U+10FFFF, so
        // these ranges leave them out, along with stray continuation bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            codePoint = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            codePoint = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            codePoint = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is rejected before its missing bytes are read.
        if (i + static_cast<std::size_t>(length) > n) return false;
        for (int k = 1; k < length; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (cc & 0x3F);
        }
        // The lead ranges alone do not settle this: E0 80 80 has a valid lead yet decodes to 0,
        // and F4 90 80 80 decodes to 0x110000. U+FFFE and U+FFFF are valid in UTF-8 but not
        // allowed in XML text.
        bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (overlong || surrogate || codePoint > 0x10FFFF || codePoint == 0xFFFE || codePoint == 0xFFFF) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

/// Escapes text for an element body. Control characters become character references (NUL,
/// which no reference can carry, is dropped); this path is taken only for dict keys.
void appendEscaped(std::string& out, const std::string& text) {
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
        // control characters below; the unsigned copy lets them through unchanged.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                if (c == 0) break;
                if (c < 0x20 && c != '\t' && c != '\n') {
                    out += "&#" + std::to_string(c) + ";";
                    break;
                }
                out += ch;
        }
    }
}

// Joins the text and CDATA pieces of an element, since a CDATA section splits its content into
// several nodes: a, CDATA b, c gives "abc". A child element clears `ok`; it is never set to true
// here, so the caller must start with true and ignore the text if it comes back false.
std::string elementText(const pugi::xml_node& node, bool* ok) {
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            *ok = false;
    }
    return text;
}

// Declared ahead because readDict and readArray call it for their children and it calls them for
// containers.
std::optional<PlistValue> readValue(const pugi::xml_node& node, int depth);

// Walks the children as key and value pairs, skipping nodes that are not elements. The cursor
// moves twice per round, from key to value and from value to the next key, so an element out of
// turn or a key at the end fails the whole dict.
std::optional<PlistValue> readDict(const pugi::xml_node& node, int depth) {
    PlistValue::Dict dict;
    pugi::xml_node child = node.first_child();
    for (;;) {
        while (child && child.type() != pugi::node_element) child = child.next_sibling();
        if (!child) break;
        if (std::string(child.name()) != "key") return std::nullopt;
        bool ok = true;
        std::string key = elementText(child, &ok);
        if (!ok) return std::nullopt;
        child = child.next_sibling();
        while (child && child.type() != pugi::node_element) child = child.next_sibling();
        if (!child) return std::nullopt;
        std::optional<PlistValue> value = readValue(child, depth + 1);
        if (!value) return std::nullopt;
        // When a key occurs twice the later value replaces the earlier one.
        dict[key] = std::move(*value);
        child = child.next_sibling();
    }
    return PlistValue::makeDict(std::move(dict));
}

std::optional<PlistValue> readArray(const pugi::xml_node& node, int depth) {
    PlistValue::Array array;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::optional<PlistValue> value = readValue(child, depth + 1);
        if (!value) return std::nullopt;
        array.push_back(std::move(*value));
    }
    return PlistValue::makeArray(std::move(array));
}

// Picks the reader by element name. Containers recurse, while the other kinds take their text from
// elementText, so an element nested inside a string or number is an error.
std::optional<PlistValue> readValue(const pugi::xml_node& node, int depth) {
    // Checked before anything else, so that the recursion through readDict and readArray stays
    // bounded.
    if (depth > kMaxDepth) return std::nullopt;
    const std::string name = node.name();
    if (name == "dict") return readDict(node, depth);
    if (name == "array") return readArray(node, depth);
    // Answered from the name alone; the content of these elements is not looked at.
    if (name == "true" || name == "false") return PlistValue::makeBool(name == "true");

    bool ok = true;
    std::string text = elementText(node, &ok);
    if (!ok) return std::nullopt;
    if (name == "string" || name == "date") return PlistValue::makeString(std::move(text));
    if (name == "data") {
        std::optional<std::string> bytes = decodeData(text);
        if (!bytes) return std::nullopt;
        return PlistValue::makeString(std::move(*bytes));
    }
    // Only numbers are trimmed; strings and dates above keep their white space.
    std::string number = trimmed(text);
    // Empty text must be caught here: strtoll and strtod would convert nothing, leave `end` on the
    // terminator and so pass as 0.
    if (number.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    if (name == "integer") {
        long long value = std::strtoll(number.c_str(), &end, 10);
        // `end` must have reached the terminator, so "12abc" and "0x10" fail instead of being read
        // as 12 and 0.
        if (errno == ERANGE || *end != '\0') return std::nullopt;
        return PlistValue::makeInteger(value);
    }
    if (name == "real") {
        double value = std::strtod(number.c_str(), &end);
        if (*end != '\0') return std::nullopt;
        return PlistValue::makeReal(value);
    }
    return std::nullopt;
}

// Appends one value, with its line break, at `indent` tabs; children are written one tab deeper by
// recursion.
void writeValue(std::string& out, const PlistValue& value, int indent) {
    std::string pad(static_cast<std::size_t>(indent), '\t');
    switch (value.getType()) {
        case PlistValue::Type::Dict:
            if (value.asDict().empty()) {
                // The self-closing form reads back as an empty dict, because readDict finds no
                // child elements.
                out += pad + "<dict/>\n";
                break;
            }
            out += pad + "<dict>\n";
            for (const auto& [key, item] : value.asDict()) {
                out += pad + "\t<key>";
                appendEscaped(out, key);
                out += "</key>\n";
                writeValue(out, item, indent + 1);
            }
            out += pad + "</dict>\n";
            break;
        case PlistValue::Type::Array:
            if (value.asArray().empty()) {
                out += pad + "<array/>\n";
                break;
            }
            out += pad + "<array>\n";
            for (const PlistValue& item : value.asArray()) writeValue(out, item, indent + 1);
            out += pad + "</array>\n";
            break;
        // The form is chosen from the bytes alone, not from how the value was read: a payload that
        // came from a data element but is plain text goes out as a string.
        case PlistValue::Type::String: {
            const std::string text = value.asString();
            if (isXmlText(text)) {
                out += pad + "<string>";
                appendEscaped(out, text);
                out += "</string>\n";
            } else {
                out += pad + "<data>" + encodeData(text) + "</data>\n";
            }
            break;
        }
        case PlistValue::Type::Integer:
            out += pad + "<integer>" + value.asString() + "</integer>\n";
            break;
        case PlistValue::Type::Real:
            out += pad + "<real>" + value.asString() + "</real>\n";
            break;
        case PlistValue::Type::Bool:
            out += pad + (value.asBool() ? "<true/>\n" : "<false/>\n");
            break;
        case PlistValue::Type::Null:
            // Null has no element of its own here, so it comes back from parse as an empty String
            // value.
            out += pad + "<string></string>\n";
            break;
    }
}

}  // namespace

// The container is moved into shared storage. asDict returns a reference into it, which stays
// valid only while some value still holds that storage.
PlistValue PlistValue::makeDict(Dict d) {
    PlistValue v;
    v.mType = Type::Dict;
    v.mDict = std::make_shared<Dict>(std::move(d));
    return v;
}

PlistValue PlistValue::makeArray(Array a) {
    PlistValue v;
    v.mType = Type::Array;
    v.mArray = std::make_shared<Array>(std::move(a));
    return v;
}

// The string may hold arbitrary bytes, NUL included, because decoded data payloads are stored this
// way too.
PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v.mType = Type::String;
    v.mString = std::move(s);
    return v;
}

PlistValue PlistValue::makeInteger(std::int64_t i) {
    PlistValue v;
    v.mType = Type::Integer;
    v.mInteger = i;
    return v;
}

PlistValue PlistValue::makeReal(double r) {
    PlistValue v;
    v.mType = Type::Real;
    v.mReal = r;
    return v;
}

PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.mType = Type::Bool;
    // Booleans share mInteger with integers, which lets asInt and asDouble treat both types in one
    // case.
    v.mInteger = b ? 1 : 0;
    return v;
}

// Any other type answers with the shared empty dict, so callers can look up or iterate without
// checking the type first.
const PlistValue::Dict& PlistValue::asDict() const {
    return mType == Type::Dict && mDict ? *mDict : kEmptyDict;
}

const PlistValue::Array& PlistValue::asArray() const {
    return mType == Type::Array && mArray ? *mArray : kEmptyArray;
}

// Scalars convert to text, which writeValue relies on for number elements; a dict, array or null
// gives an empty string.
std::string PlistValue::asString() const {
    switch (mType) {
        case Type::String:
            return mString;
        case Type::Integer:
            return std::to_string(mInteger);
        case Type::Real:
            return formatReal(mReal);
        case Type::Bool:
            return mInteger ? "1" : "0";
        default:
            return {};
    }
}

// Strings are converted leniently, unlike in readValue: "12abc" gives 12, "abc" gives 0, and a
// number too large for the type saturates.
std::int64_t PlistValue::asInt() const {
    switch (mType) {
        case Type::String:
            return std::strtoll(mString.c_str(), nullptr, 10);
        case Type::Integer:
        case Type::Bool:
            return mInteger;
        case Type::Real:
            return truncateToInt(mReal);
        default:
            return 0;
    }
}

double PlistValue::asDouble() const {
    switch (mType) {
        case Type::String:
            return std::strtod(mString.c_str(), nullptr);
        case Type::Integer:
        case Type::Bool:
            return static_cast<double>(mInteger);
        case Type::Real:
            return mReal;
        default:
            return 0.0;
    }
}

// A lookup does not insert. A missing key, or a value that is not a dict, yields the shared null
// value, so chained lookups such as v["a"]["b"] work even when "a" is absent. To tell a missing
// key from a stored null, use hasKey.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    const Dict& dict = asDict();
    auto it = dict.find(key);
    return it == dict.end() ? kNullValue : it->second;
}

bool PlistValue::hasKey(const std::string& key) const {
    return asDict().count(key) != 0;
}

namespace plist {

std::optional<PlistValue> parse(const std::string& data) {
    pugi::xml_document document;
    // By default pugixml drops text made only of white space. The extra flag keeps it where it is
    // the sole child, so a string of one blank survives while the indentation between elements is
    // still discarded.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = document.load_buffer(data.data(), data.size(), options, pugi::encoding_utf8);
    if (!result) return std::nullopt;
    pugi::xml_node root = document.document_element();
    if (!root) return std::nullopt;
    // The plist wrapper is optional: a document whose root is itself a value, such as a bare dict,
    // is read directly. Either way the value starts at depth 1.
    if (std::string(root.name()) == "plist") {
        pugi::xml_node value = root.first_child();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) return std::nullopt;
        return readValue(value, 1);
    }
    return readValue(root, 1);
}

// The path goes through the FileUtils search paths. An unreadable file and a malformed one both
// give nullopt, so callers cannot tell them apart from the result.
std::optional<PlistValue> parseFile(const std::string& path) {
    bool ok = false;
    std::string data = FileUtils::getInstance().getStringFromFile(path, &ok);
    if (!ok) return std::nullopt;
    return parse(data);
}

// The root starts at indent 0 between the fixed header, which opens the plist element, and the
// footer, which closes it.
std::string write(const PlistValue& root) {
    std::string out = kHeader;
    writeValue(out, root, 0);
    out += kFooter;
    return out;
}

}  // namespace plist

}  // namespace engine
