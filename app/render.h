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
// already. It runs on the off-screen platform (unless QT_QPA_PLATFORM says
// otherwise), where the pictures are drawn on a surfaceless OpenGL context.
std::unique_ptr<QGuiApplication> startPictureApplication();

class QImage;

// Writes the picture as PNG, compressed quickly rather than tightly; false,
// with the reason on standard error, when it cannot be written.
bool savePicture(const QImage& picture, const std::string& path);

class OffscreenRenderer;
class CRavloViewerDoc;

// Opens the layout into the document and makes a renderer showing it in a
// picture of width by height pixels. Null, with the reason on standard
// error, when no OpenGL context can be made or the layout cannot be opened.
std::unique_ptr<OffscreenRenderer> openForPicture(CRavloViewerDoc& doc, const std::string& layout, int width,
                                                  int height);
