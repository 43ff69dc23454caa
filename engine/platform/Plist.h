#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One value of an XML property list: dict, array, string, integer, real, true or false.
class PlistValue {
public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Bool };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    /// A value of each type holding its argument.
    static PlistValue makeDict(Dict d = {});
    static PlistValue makeArray(Array a = {});
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(std::int64_t i);
    static PlistValue makeReal(double r);
    static PlistValue makeBool(bool b);

    /// The type of the value, and tests for the types.
    Type getType() const { return mType; }
    bool isNull() const { return mType == Type::Null; }
    bool isDict() const { return mType == Type::Dict; }
    bool isArray() const { return mType == Type::Array; }
    bool isString() const { return mType == Type::String; }

    /// The dict's entries (empty for any other type).
    const Dict& asDict() const;
    /// The array's items (empty for any other type).
    const Array& asArray() const;
    /// The value as text: a string as it is, numbers in decimal, booleans "1"/"0"; empty for
    /// dicts, arrays and null.
    std::string asString() const;
    /// The value as an integer: strings parsed as decimal (0 if not a number), reals truncated,
    /// true 1, false 0.
    std::int64_t asInt() const;
    /// The value as a number: strings parsed (0 if not a number), true 1, false 0.
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    /// True when asInt() is not 0.
    bool asBool() const { return asInt() != 0; }

    /// The entry of a dict, or a null value when there is none (or this is not a dict).
    const PlistValue& operator[](const std::string& key) const;
    bool hasKey(const std::string& key) const;

private:
    Type mType = Type::Null;
    std::string mString;
    std::int64_t mInteger = 0;
    double mReal = 0.0;
    std::shared_ptr<Dict> mDict;
    std::shared_ptr<Array> mArray;
};

/// Reads XML property lists. A damaged or unreadable file gives nothing, never a crash.
namespace plist {
/// The root value of the property list in `data`; nullopt when it is not a valid one.
std::optional<PlistValue> parse(const std::string& data);
/// Reads the file (through the search paths) and parses it.
std::optional<PlistValue> parseFile(const std::string& path);
/// The XML text of a property list whose root is `root` (used by the settings store).
std::string write(const PlistValue& root);
}  // namespace plist

}  // namespace engine
