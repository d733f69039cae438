#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The report's text: one member of the document a line, one entry of a list
// of objects a line, and every item's rows and points on lines of their own,
// so that two reports compare line by line.
std::string reportText(const nlohmann::ordered_json& document);
