#include "report_layout.h"

using Json = nlohmann::ordered_json;

namespace {

// A value on one line: ", " between entries and ": " after keys.
std::string inline_(const Json& value)
{
    if (value.is_object()) {
        std::string out = "{";
        for (auto it = value.begin(); it != value.end(); ++it)
            out += (it == value.begin() ? "" : ", ") + Json(it.key()).dump() + ": " + inline_(it.value());
        return out + "}";
    }
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + inline_(value[i]);
        return out + "]";
    }
    return value.dump();
}

// An item: its number, layer and title on the first line, its rows and its
// points on a line each.
std::string itemText(const Json& item)
{
    std::string out = "{";
    bool first = true;
    for (auto it = item.begin(); it != item.end(); ++it) {
        const bool ownLine = it.value().is_array();
        out += first ? "" : (ownLine ? ",\n   " : ", ");
        first = false;
        out += Json(it.key()).dump() + ": " + inline_(it.value());
    }
    return out + "}";
}

// A list with every entry on a line of its own, indented by two.
std::string listText(const Json& list, bool items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i)
        out += (i ? ",\n  " : "\n  ") + (items ? itemText(list[i]) : inline_(list[i]));
    return out + "]";
}

} // namespace

std::string reportText(const Json& document)
{
    std::string out = "{";
    bool first = true;
    for (auto it = document.begin(); it != document.end(); ++it) {
        out += first ? "" : ",\n";
        first = false;
        out += Json(it.key()).dump() + ": ";
        const Json& v = it.value();
        const bool longList = v.is_array() && it.key() != "bounds";
        out += longList ? listText(v, it.key() == "items") : inline_(v);
    }
    return out + "}\n";
}
