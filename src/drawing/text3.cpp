/*
 * Parses a text item's line, then records it for OpenGL, describes it, writes it as a VRML Text
 * node and reports its extent. Each output starts the text at origin(), turns it by its angle in
 * degrees and converts the font size from points to inches by dividing by 72. Nothing here
 * converts units except describe's origin rows.
 */
#include "drawing/text3.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "base/tokenizer.h"
#include "drawing/describe_rows.h"
#include "mesh/record_settings.h"
#include "mesh/gl_3d_text.h"
#include "drawing/vrml_format.h"
#include "mesh/recorder.h"

Text3::Text3(const std::string& line) : DrawItem(line)
{
    // Fields are read by token position; the colour goes through setColour.
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    setColour(parseInt(tokenAt(t, 1)));
    position = {parseFloat(tokenAt(t, 2)), parseFloat(tokenAt(t, 3))};
    angle = parseFloat(tokenAt(t, 4));
    fontSize = parseFloat(tokenAt(t, 6));
    text = singleQuotes(tokenAt(t, 7));
}

void Text3::record(gli::Recorder& recorder, const RecordSettings& settings)
{
    // Without a text renderer nothing is recorded, not even the colour.
    if (!settings.text)
        return;
    applyColour(recorder);
    recorder.pushMatrix();
    const Point3 at = origin();
    // The text is raised 0.1 above its container's plane.
    recorder.translate(at.x, at.y, at.z + 0.1);
    recorder.rotate(angle, 0, 0, -1);
    // Point size to inches: 72 points draws at scale 1 and 36 points at 0.5.
    const double s = fontSize / 72.0;
    recorder.scale(s, s, 1);
    settings.text->drawText(recorder, 0, text);
    recorder.popMatrix();
}

void Text3::describe(int number, Point3 offset, const std::string& layerName, bool centimetres,
                     DescribeHost& host)
{
    const double f = unitFactor(centimetres);
    CDescribe dialog;
    dialog.centimetres = centimetres;
    // The offset moves the shown origin into the container's frame; the font size is not converted
    // by the unit factor.
    int top = dialog.addNumberRow(0, "Origin: X", (position.x + offset.x) * f);
    top = dialog.addNumberRow(top - 8, "Y", (position.y + offset.y) * f);
    top = dialog.addNumberRow(top, "Font size", fontSize);
    top = dialog.addTextRow(top, "Text", text, 300);
    dialog.addTextRow(top, "Layer", layerName, 300);
    dialog.setTitle(describeTitle(number, " Text"));
    dialog.show(host);
}

void Text3::writeVrml(std::ostream& out, double height, bool defined)
{
    // Quotes and backslashes are escaped so that any text stays one VRML string.
    std::string escaped;
    // Each quote or backslash gets a backslash before it: a"b becomes a\"b.
    for (char c : text) {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    const Point3 at = origin();
    // The node maps the plan to VRML's axes (x, height, -y), adding 0.01 to the height. The outer
    // transform turns by angle about -y, and the inner one turns by pi/2 about -x to lay the text
    // flat.
    out << "  Transform { # Text --\n"
        << "  translation " << at.x << " " << vrml::height(height + at.z + 0.01) << " " << 0.0 - at.y
        << "\n   rotation 0 -1 0 " << angle * std::numbers::pi / 180 << "\n   children [\n"
        << "    Transform {\n"
        << "     rotation -1 0 0 " << std::numbers::pi / 2 << "\n     children [\n"
        << "      Shape{\n";
    // An appearance already defined for this colour is reused; a new one is defined with black
    // colours whatever the colour number.
    if (defined) {
        out << "       appearance USE C" << colour << "\n";
    } else {
        out << "       appearance DEF C" << colour << " Appearance{\n        material Material{\n"
            << "         emissiveColor 0 0 0\n"
            << "         diffuseColor  0 0 0\n"
            << "        }\n       }\n";
    }
    out << "       geometry Text{\n"
        << "        string [\"" << escaped << "\"]\n"
        << "        fontStyle FontStyle {style \"BOLD\" size " << fontSize / 72 << "}\n"
        << "       }\n      }\n"
        << "     ]\n    }\n"
        << "   ]\n  }\n";
}

std::vector<Point3> Text3::extentPoints() const
{
    // fabs keeps the half-square positive for a negative font size; 36 points gives h = 0.5 inch.
    const double h = std::fabs(fontSize) / 72.0;
    const Point3 at = origin();
    // The top corner's z of +0.1 matches the height at which record draws the text.
    return {at, {at.x - h, at.y - h, at.z}, {at.x + h, at.y + h, at.z + 0.1}};
}
