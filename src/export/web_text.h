#pragma once

#include <string>

// A text of the layout file as UTF-8: kept when it is UTF-8 already, read as
// Latin-1 otherwise (as the window shows it).
std::string utf8Text(const std::string& bytes);

// A text for HTML content or a quoted attribute: &, <, >, " and ' escaped.
std::string htmlText(const std::string& text);
