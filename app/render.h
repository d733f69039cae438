#pragma once

#include <QGuiApplication>
#include <memory>
#include <string>

#include "command_line.h"

// --render OUT.png [--size WxH] [--view V] LAYOUT: the layout drawn
// off-screen in one of the standard views (the view's initial update for
// top) and saved as a PNG picture. With --ride T12 [--at INCHES] the picture
// is the view from the cab on that item instead. Exit 0 when written, 2 when
// the layout cannot be opened, the item is no track to ride on, no OpenGL
// context can be made or the picture cannot be
// written.
int runRender(const CommandLine& c);

// The application object that drawing off-screen needs, unless there is one
// already. Without any display it runs on the off-screen platform, where the
// pictures are drawn on a surfaceless OpenGL context.
std::unique_ptr<QGuiApplication> startPictureApplication();

class OffscreenRenderer;
class CRavloViewerDoc;

// Opens the layout into the document for a picture of width by height
// pixels. False, with the reason on standard error, when the renderer has no
// OpenGL context or the layout cannot be opened.
bool openForPicture(OffscreenRenderer& renderer, CRavloViewerDoc& doc, const std::string& layout, int width,
                    int height);
