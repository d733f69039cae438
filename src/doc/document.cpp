/*
 * Runs the document's lifetime. Profiles load at construction. Opening a file first checks that
 * the path is a readable file and not a folder; then it closes the tracked dialogs, frees both
 * item lists, empties the tables and outline vertices, reads the layout and runs the post-load
 * sequence. That sequence has a fixed order: items are indexed by number, neighbours are built and
 * elevations solved before any item builds its drawing, and footprints are trimmed before track
 * items take their layer colours.
 */
#include "doc/document.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/free_memory.h"
#include "network/elevation_solver.h"
#include "drawing/xobj.h"
#include "track/track_obj.h"

CRavloViewerDoc::CRavloViewerDoc(const std::string& profileFolder)
{
    loadProfiles(tables.profiles, profileFolder);
}

CRavloViewerDoc::~CRavloViewerDoc()
{
    destroyItems();
}

void CRavloViewerDoc::closeDialogs()
{
    // The pointer is cleared before closeDialog runs, so any call back into closeDialogs during
    // the close finds nothing left to close.
    if (layersDialog) {
        ModelessDialog* d = layersDialog;
        layersDialog = nullptr;
        d->closeDialog();
    }
    if (basePlaneDialog) {
        ModelessDialog* d = basePlaneDialog;
        basePlaneDialog = nullptr;
        d->closeDialog();
    }
}

void CRavloViewerDoc::onCloseDocument()
{
    closeDialogs();
}

void CRavloViewerDoc::destroyItems()
{
    // Both lists are singly linked through nextTrack and nextOther; the next pointer is read
    // before the item it belongs to is deleted.
    while (trackItems) {
        CTrackObj* item = trackItems;
        trackItems = item->nextTrack();
        delete item;
    }
    while (otherItems) {
        CXObj* item = otherItems;
        otherItems = item->nextOther();
        delete item;
    }
}

bool CRavloViewerDoc::onOpenDocument(const std::string& path)
{
    // A folder opens as a stream on Linux but is no layout: it would only
    // replace the loaded layout with an empty one.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return false;
    {
        // The probe is scoped so the file is closed again before loadLayout opens it. Failing here
        // returns before anything in the document has been touched.
        std::ifstream probe(path, std::ios::binary);
        if (!probe)
            return false;
    }
    closeDialogs();
    destroyItems();
    tables.reset();
    outlineVertices.clear();
    loadLayout(path);
    postLoad();
    returnFreedMemory();
    return true;
}

void CRavloViewerDoc::postLoad()
{
    // Earlier items (nearer the tail) win when two share a number.
    for (CTrackObj* t = trackItems; t; t = t->nextTrack())
        tables.itemsByNumber[t->number] = t;

    buildNeighbours(tables);
    solveElevations(tables);

    for (CTrackObj* t = trackItems; t; t = t->nextTrack())
        t->initDraw(outlineVertices);
    for (CXObj* o = otherItems; o; o = o->nextOther())
        o->buildGeometry();
    trimFootprints();
    for (CTrackObj* t = trackItems; t; t = t->nextTrack())
        t->takeLayerColour();

    // Showing the messages comes last, after every step that can add one, such as the footprint
    // trimming.
    if (!tables.loadMessages.empty() && messageSink)
        messageSink->showLoadMessages(tables.loadMessages);
}
