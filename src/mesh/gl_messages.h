#pragma once

// Where problems the drawing code meets are reported ("Joint::initDraw():
// should only have one track item"). The window sets a sink that shows a
// message box; without one the text goes to the standard error stream.
using GlMessageSink = void (*)(const char* text);

// Installs the sink; nullptr restores the standard error stream.
void setGlMessageSink(GlMessageSink sink);

// Hands the text to the installed sink.
void showGlMessage(const char* text);
