#pragma once

#include <string_view>

// The web page's viewer: three.js with its glTF loader and orbit controls and
// the page's own code, bundled and minified from web/ by
// scripts/build-web-viewer.sh when the program is built.
std::string_view webViewerScript();
