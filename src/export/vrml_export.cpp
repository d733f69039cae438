/*
 * Writes the layout as a VRML 2.0 or X3D classic world. It writes a header and WorldInfo, a "Fit"
 * viewpoint, a block of named appearances, the optional base plane, and one Collision group
 * holding the items and end markers on shown layers. writeVrmlWorld sets the stream's number
 * format for the whole run through StreamFormatGuard and restores it afterwards. exportVrml sets
 * the dialect on the stream, records the creation time and writes through a ReplacingFile that is
 * committed only at the end. Coordinates stay in layout units, with layout z as VRML y and layout
 * y negated as VRML z.
 */
#include "export/vrml_export.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <sstream>

#include "base/layer_visibility.h"
#include "doc/document.h"
#include "drawing/xobj.h"
#include "export/end_markers.h"
#include "export/fit_view.h"
#include "export/replacing_file.h"
#include "export/vrml_number_format.h"
#include "mesh/vrml_dialect.h"
#include "track/track_obj.h"

namespace {

// Each appearance is defined (DEF) inside a Shape without geometry, so its name exists before any
// item's shape is written.
const char* const SharedAppearances =
    "Shape{appearance DEF RAIL Appearance{material Material{ emissiveColor 0.2 0.2 0.25 diffuseColor 0.4 0.4 "
    "0.5 shininess 0.6}}}\n"
    "Shape{appearance DEF TRACK_EMBANKMENT Appearance{material Material{ emissiveColor 0.18 0.1 0.0 "
    "diffuseColor 0.35 0.2 0 shininess 0.2}}}\n"
    "Shape{appearance DEF TRACK_END Appearance{material Material{diffuseColor 0.35 0.2 0 shininess 0.2}}}\n"
    "Shape{appearance DEF TURNTABLE Appearance{material Material{ emissiveColor 0.18 0.1 0.0 diffuseColor "
    "0.35 0.2 0 }}}\n"
    "Shape{appearance DEF HIDDEN Appearance{material Material{ emissiveColor 0.1 0.1 0.1 diffuseColor 0.2 "
    "0.2 0.2 transparency 0.0 }}}\n";

// A path inside a VRML string: a double quote or a backslash would end the
// string early or vanish, so both are escaped with a backslash.
std::string quotedText(const std::string& text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    // Only quotes and backslashes are escaped; control characters pass unchanged. For example, a"b
    // becomes a\"b.
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted;
}

void writeHeader(std::ostream& out, const VrmlWorldInfo& info)
{
    // The dialect is read back from the stream, so setVrmlDialect must run before this.
    if (vrmlDialect(out) == VrmlDialect::X3d)
        out << "#X3D V3.3 utf8\nPROFILE Immersive\n\n";
    else
        out << "#VRML V2.0 utf8\n\n";
    // The title is the output path; the info list gives the layout path and the creation time.
    out << "WorldInfo{\n title \"" << quotedText(info.targetPath) << "\"\n info [\n";
    out << "  \"Layout file : " << quotedText(info.layoutPath) << "\",\n";
    out << "  \"Created : " << formatCreationTime(info.created) << "\"\n";
    out << "  \"With : RavloViewer\"\n";
    out << " ]\n}\n";
    out << "NavigationInfo {}\n";
}

// The view a browser opens with (see fitView).
void writeViewpoint(std::ostream& out, const std::array<double, 6>& bounds)
{
    const FitView view = fitView(bounds);
    // The eye uses the same axis swap as the geometry. The orientation turns about x by minus the
    // angle in radians: 30° gives about −0.5236.
    out << "Viewpoint {\n description \"Fit\"\n position " << view.eye.x << " " << view.eye.z << " "
        << -view.eye.y << "\n orientation 1 0 0 " << -view.downDegrees * std::numbers::pi / 180
        << "\n fieldOfView " << view.fieldOfView << "\n}\n";
}

void writeBasePlane(std::ostream& out, const CRavloViewerDoc& doc)
{
    const unsigned c = doc.basePlaneColor;
    const double r = (c & 255) / 256.0;
    const double g = ((c >> 8) & 255) / 256.0;
    const double b = ((c >> 16) & 255) / 256.0;
    // VRML transparency is 1 minus the opacity: 40% gives 0.6.
    const double t = 1 - doc.basePlaneOpacity / 100.0;
    const auto& bounds = doc.tables.bounds;
    const double x0 = bounds[0], y0 = bounds[1], x1 = bounds[3], y1 = bounds[4];

    // The Transform lifts the plane to the base-plane level on VRML y, so the corners sit at y 0.
    out << "Transform{\n translation 0 " << doc.basePlaneLevel << " 0\n children[\n  Shape{\n";
    out << "   appearance Appearance{ material Material{\n";
    out << "    emissiveColor " << r << " " << g << " " << b << "\n";
    out << "    diffuseColor " << r << " " << g << " " << b << "\n";
    out << "    transparency " << t << "\n";
    out << "    }\n   }\n";
    out << "   geometry IndexedFaceSet{\n    solid FALSE\n    coord Coordinate{\n     point[\n";
    // The corners have layout y negated as VRML z, and run around the rectangle so that the four
    // indices form one face.
    const double corners[4][2] = {{x0, -y0}, {x0, -y1}, {x1, -y1}, {x1, -y0}};
    for (const auto& corner : corners)
        out << "      " << corner[0] << " 0 " << corner[1] << "\n";
    // The −1 ends the single four-cornered face.
    out << "     ]\n    }\n    coordIndex[ 0 1 2 3 -1 ]\n   }\n  }\n ]\n}\n####\n";
}

void writeCollisionGroup(std::ostream& out, CRavloViewerDoc& doc)
{
    LayoutTables& tables = doc.tables;
    out << "Collision {\n children[\n";
    for (CTrackObj* t = doc.trackItems; t; t = t->nextTrack())
        if (layerShown(tables, t->layer))
            t->writeVrml(out, doc.outlineVertices);
    if (doc.drawStructures)
        for (CXObj* o = doc.otherItems; o; o = o->nextOther())
            if (layerShown(tables, o->layer))
                o->writeVrml(out);
    for (const EndPoint& r : tables.endPoints)
        if (endMarkerShown(tables, r))
            writeEndMarker(out, r);
    out << " ]\n}\n\n";
}

// Gives the stream the export's number format and gives its own back when done.
class StreamFormatGuard {
public:
    explicit StreamFormatGuard(std::ostream& out)
        : out_(out), locale_(imbueVrmlNumbers(out)), flags_(out.flags()), precision_(out.precision()),
          fill_(out.fill())
    {
        // The output is decimal with six significant digits and no padding, whatever the caller
        // had set.
        out.flags(std::ios_base::dec | std::ios_base::skipws);
        out.precision(6);
        out.fill(' ');
        out.width(0);
    }
    ~StreamFormatGuard()
    {
        out_.imbue(locale_);
        out_.flags(flags_);
        out_.precision(precision_);
        out_.fill(fill_);
    }
    StreamFormatGuard(const StreamFormatGuard&) = delete;
    StreamFormatGuard& operator=(const StreamFormatGuard&) = delete;

private:
    std::ostream& out_;
    std::locale locale_;
    std::ios_base::fmtflags flags_;
    std::streamsize precision_;
    char fill_;
};

} // namespace

std::string formatCreationTime(const std::tm& time)
{
    std::ostringstream text;
    // The classic locale keeps day and month names in English whatever the user's locale is.
    text.imbue(std::locale::classic());
    text << std::put_time(&time, "%a %d %b %Y. %H:%M:%S");
    return text.str();
}

void writeVrmlWorld(std::ostream& out, CRavloViewerDoc& doc, const VrmlWorldInfo& info)
{
    // The guard lives until the function returns, so every write below uses the export's number
    // format.
    const StreamFormatGuard guard(out);
    // Each world starts with an empty vrmlColours table.
    doc.tables.vrmlColours.clear();
    writeHeader(out, info);
    writeViewpoint(out, doc.tables.bounds);
    out << SharedAppearances << "\n\n";
    if (doc.showBasePlane)
        writeBasePlane(out, doc);
    writeCollisionGroup(out, doc);
}

VrmlExportResult exportVrml(CRavloViewerDoc& doc, const std::string& targetPath,
                            const std::string& layoutPath, VrmlDialect dialect)
{
    VrmlExportResult result;
    ReplacingFile file(targetPath);
    if (!file.stream()) {
        result.error = file.error();
        return result;
    }
    VrmlWorldInfo info;
    info.targetPath = targetPath;
    info.layoutPath = layoutPath;
    const std::time_t now = std::time(nullptr);
    // localtime_r fills info.created with the local time of this export.
    localtime_r(&now, &info.created);
    // The dialect is set before writing because writeHeader reads it from the stream.
    setVrmlDialect(*file.stream(), dialect);
    writeVrmlWorld(*file.stream(), doc, info);
    result.ok = file.commit();
    if (!result.ok)
        result.error = file.error();
    return result;
}
